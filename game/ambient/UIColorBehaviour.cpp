/*
 * Copies the configured colour once, at the first frame; without an image or a configuration
 * nothing changes.
 */
#include "game/ambient/UIColorBehaviour.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/economy/GameData.h"

void UIColorBehaviour::OnFirstFrame() {
    engine::Image* image = Get<engine::Image>();
    const GameData* data = GameData::Default();
    if (image && data) image->color = data->UIColor;
}
