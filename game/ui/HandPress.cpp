/*
 * Runs two tweens side by side for each pose, one on the pivot's height and one on the scale.
 */
#include "game/ui/HandPress.h"

namespace hand_press {
namespace {

engine::Tween Play(engine::RectNode& rt, float pivotY, float scale, float seconds) {
    engine::RectNode* r = &rt;
    engine::Tweens::To(
        rt, [r] { return r->pivot.y; }, [r](float y) { r->pivot.y = y; }, pivotY, seconds)
        .SetEase(engine::Ease::InOutBounce);
    // Both tweens share one duration, so completion of the returned scale tween also marks the end
    // of the pivot's slide.
    return engine::Tweens::Scale(rt.node(), scale, seconds).SetEase(engine::Ease::InOutBounce);
}

}  // namespace

engine::Tween PressIn(engine::RectNode& rt) { return Play(rt, kPressedPivotY, 0.9f, kPressInTime); }
engine::Tween Release(engine::RectNode& rt) { return Play(rt, kReleasedPivotY, 1.0f, kReleaseTime); }

}  // namespace hand_press
