// The app's side of input: platform state into the scene, and aiming at named objects.
#include "app/wiring.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace app {

bool ScreenPointOf(engine::SceneObject& obj, engine::Vec2& out) {
    if (!engine::Input::Of(obj.scene()).TryScreenPointOf(obj, out)) return false;
    out = engine::Screen::ToSurface(out);
    return true;
}

void ApplyInput(engine::Scene& scene, const engine::PlatformEvents& e, PointerGate& gate) {
    auto& input = engine::Input::Of(scene);
    // The platform tells the pointer on its surface; the game plays in its picture.
    auto pointer = [&](engine::Vec2 at, bool held) {
        if (held && !gate.held) gate.outside = !engine::Screen::InPicture(at);
        gate.held = held;
        if (gate.outside) {
            gate.outside = held;
            return;
        }
        input.SetPointer(engine::Screen::FromSurface(at), held, e.pointerIsTouch);
    };
    for (int i = 0; i < e.changeCount; ++i) pointer(e.changes[i].position, e.changes[i].held);
    pointer(e.pointer, e.pointerHeld);
    input.SetKey(engine::Key::Space, e.spaceHeld);
}

}  // namespace app
