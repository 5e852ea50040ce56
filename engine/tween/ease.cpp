/*
 * Maps linear progress to eased progress with a direct formula for each curve, and converts
 * between curves and their names. ApplyEase settles out-of-range input first, so its formulas see
 * t strictly between 0 and 1. The name table is indexed by the enum's integer value, which ties
 * EaseName and ParseEase to the order of the enumerators. Nothing is remembered between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/core/math.h"

namespace engine {
namespace {

// Overshoot of the Back curves (about 10% past the end) and its in-out variant.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // Four parabolic hops, each lower than the last.
    constexpr float n = 7.5625f, d = 2.75f;
    // Since n is d squared, the hops join at height 1: the second is centred on 1.5 / d, and its
    // half width of 0.5 / d adds 0.25 to the low point of 0.75.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out of a power curve: the in curve on the first half, mirrored on the second.
float InOutPow(float t, float p) {
    // With p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? std::pow(2 * t, p) / 2 : 1 - std::pow(-2 * t + 2, p) / 2;
}

// Keep the order of the Ease enumerators: after a swap, names would still round-trip but select
// the wrong curve in ApplyEase.
constexpr std::string_view kNames[kEaseCount] = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float ApplyEase(Ease e, float t) {
    // Both ends are returned directly because some formulas miss them: InExpo would give 2^-10,
    // about 0.001, at 0, and OutExpo about 0.999 at 1.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;

        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return InOutPow(t, 2);

        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return InOutPow(t, 3);

        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return InOutPow(t, 4);

        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return InOutPow(t, 5);

        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;

        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;

        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;

        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        // Peaks near t = 0.58, where u is about -0.42 and the result about 1.1, then settles back
        // to 1.
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOut;
            return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
        }

        // The phase offset puts the sine at -1 when t reaches 1, so the swing ends on 1; one
        // oscillation takes 0.3 of the progress.
        case Ease::InElastic: {
            constexpr float w = 2 * kPi / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * w);
        }
        case Ease::OutElastic: {
            constexpr float w = 2 * kPi / 3;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * w) + 1;
        }
        case Ease::InOutElastic: {
            constexpr float w = 2 * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * w)) / 2
                            : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * w) / 2 + 1;
        }

        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value outside the enumerators, which then eases linearly, matching the name
    // EaseName gives it.
    return t;
}

std::string_view EaseName(Ease e) {
    int i = int(e);
    return (i >= 0 && i < kEaseCount) ? kNames[i] : std::string_view("Linear");
}

bool ParseEase(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i)
        if (kNames[i] == name) {
            out = Ease(i);
            return true;
        }
    // `out` keeps its old value here, so a caller can preset a fallback.
    return false;
}

}  // namespace engine
