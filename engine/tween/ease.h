#pragma once
// Ease curves: map the linear progress of a tween (0 at the start, 1 at the end) to the
// eased progress that drives its value. Back and Elastic leave [0, 1] on purpose: that
// overshoot is the "pop" of a button or a merged athlete.
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;

// What a tween uses when nobody picks a curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at linear progress `t`. Every curve passes through 0 at 0 and 1 at 1;
// `t` outside [0, 1] is clamped.
float ApplyEase(Ease e, float t);

// "OutCubic" and back, so authored data can name a curve. Parsing is exact (case matters)
// and returns false for a name that is not a curve.
std::string_view EaseName(Ease e);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
