/*
 * Shakes a pressed object by tracking the sideways offset it has added itself. Refuse only rewinds
 * the clock, and OnFrame then moves the object by the change in offset. OnDisabled takes back
 * whatever is still applied.
 */
#include "game/audio/PressShake.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_node.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"

void PressShake::Refuse(engine::SceneObject& pressed) {
    SoundEffects::DoSound(pressed.scene(), SoundKeys::No, 1.0f);
    PressShake* shake = pressed.Get<PressShake>();
    if (!shake) shake = &pressed.Add<PressShake>();
    // applied_ stays as it is, so a restart mid-shake still knows what to take back.
    shake->elapsed_ = 0;
}

void PressShake::OnFrame() {
    if (!Shaking() && applied_ == 0) return;
    // Real time: a refused press answers the same in slow motion.
    elapsed_ += time().unscaledDeltaTime;
    float want = 0;
    if (Shaking()) {
        const float u = elapsed_ / kDuration;
        const float amplitude = Get<engine::RectNode>() ? kUiAmplitude : kWorldAmplitude;
        // At 0.03 s u is 1/12 and the sine 1, so a UI element stands 16 * 11/12, about 14.7
        // pixels, off.
        want = amplitude * (1 - u) * std::sin(u * kShakes * 2 * 3.14159265f);
    }
    MoveBy(want - applied_);
    applied_ = want;
}

void PressShake::OnDisabled() {
    // Hidden mid-shake, it comes back in its place.
    MoveBy(-applied_);
    applied_ = 0;
    elapsed_ = kDuration;
}

void PressShake::MoveBy(float dx) {
    if (dx == 0) return;
    if (auto* rect = Get<engine::RectNode>())
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2{dx, 0});
    else
        node().SetLocalPosition(node().LocalPosition() + engine::Vec3{dx, 0, 0});
}
