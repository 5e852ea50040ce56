#include "game/ambient/Rotator.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"

void Rotator::OnFrame() {
    // Turning on the left of the world rotation turns about the world axes, not the object's.
    node().SetRotation(engine::Quat::Euler(Speed * time().deltaTime) * node().Rotation());
}
