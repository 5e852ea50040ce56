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

void ApplyInput(engine::Scene& scene, const engine::PlatformEvents& e) {
    auto& input = engine::Input::Of(scene);
    // The platform tells the pointer on its surface; the game plays in its picture.
    for (int i = 0; i < e.changeCount; ++i)
        input.SetPointer(engine::Screen::FromSurface(e.changes[i].position), e.changes[i].held, e.pointerIsTouch);
    input.SetPointer(engine::Screen::FromSurface(e.pointer), e.pointerHeld, e.pointerIsTouch);
    input.SetKey(engine::Key::Space, e.spaceHeld);
}

}  // namespace app
