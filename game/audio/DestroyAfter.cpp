/*
 * Runs the delay as a routine of the object's own scene.
 */
#include "game/audio/DestroyAfter.h"

#include "engine/core/scene.h"

namespace {
engine::Routine DestroyLater(engine::Ref<engine::SceneObject> target, float seconds) {
    co_await engine::Wait(seconds);
    // The Ref tests false if the object was destroyed during the wait.
    if (target) target->scene().Destroy(*target);
}
}  // namespace

void DestroyAfter(engine::SceneObject& obj, float seconds) {
    obj.scene().StartRoutine(DestroyLater(engine::Ref<engine::SceneObject>(obj), seconds));
}
