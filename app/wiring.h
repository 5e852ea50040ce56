#pragma once
// The few places where the app reaches into engine modules on the game's behalf: input,
// the preference store listing, aiming at objects. Kept together so the driver and the
// window loop share them.
#include "app/json_value.h"

#include "engine/core/math.h"
#include "engine/platform/platform.h"

namespace engine {
class Scene;
class SceneObject;
class PrefStore;
}  // namespace engine

namespace app {

// Screen position (pixels, origin bottom-left) the pointer must be at to hit `obj`.
bool ScreenPointOf(engine::SceneObject& obj, engine::Vec2& out);
// Every stored key as {KEY: {"int": V} | {"float": V}}.
JsonValue PrefsJson(const engine::PrefStore& prefs);
// Makes the store the one the game reads and writes (and the other process-wide services
// a launch needs); undone when the session ends.
void InstallServices(engine::PrefStore& prefs);
void UninstallServices(engine::PrefStore& prefs);
// A press that begins beside the game's picture (on the sides of a landscape window) is not
// the game's, as a press on the page around the canvas is not: it stays out until released.
struct PointerGate {
    bool held = false;     // the platform's pointer, as last seen
    bool outside = false;  // held since a press beside the picture
};
// Hands pointer and key state to the scene's input, the pointer moved from the platform's
// surface into the picture.
void ApplyInput(engine::Scene& scene, const engine::PlatformEvents& events, PointerGate& gate);

}  // namespace app
