#include "game/board/GeneratorSeat.h"

#include "engine/core/scene_object.h"
#include "game/board/GeneratorPanel.h"

void GeneratorSeat::OnCreate() {
    // A seat is always a direct child of its line.
    if (engine::SceneObject* parent = object().Parent()) parentPanel = parent->Get<GeneratorPanel>();
}
