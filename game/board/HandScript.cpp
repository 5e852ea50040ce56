#include "game/board/HandScript.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/economy/GameData.h"

void HandScript::OnFirstFrame() {
    const GameData* data = GameData::Default();
    if (data && data->showPromoHand) {
        if (anim) anim->SetActive(false);
    } else {
        // Without the promo hand athletes carry no hand at all.
        scene().Destroy(object());
    }
}
