#pragma once
// The dip and the release every floating hand plays, so a tap reads the same wherever it
// is shown: the hand's pivot slides down its image and it shrinks a little (press-in,
// 0.1 s), then springs back (release, 0.15 s), both with InOutBounce.
//
// Each returns the scale tween, which is the one callers chain the next step on.
#include "engine/tween/tween.h"
#include "engine/ui/rect_node.h"

namespace hand_press {

inline constexpr float kPressedPivotY = 0.91f;
inline constexpr float kReleasedPivotY = 0.72f;
inline constexpr float kPressInTime = 0.1f;
inline constexpr float kReleaseTime = 0.15f;

engine::Tween PressIn(engine::RectNode& rt);
engine::Tween Release(engine::RectNode& rt);

}  // namespace hand_press
