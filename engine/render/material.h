#pragma once
// How a mesh surface looks: a small value type the renderer batches by.
#include "engine/core/math.h"

namespace engine {

struct Material {
    Color color = Color::White();     // alpha below 1 draws blended
    Color emissive = Color::Clear();  // rgb added after lighting (glowing pads, pulses)
    bool lit = true;                  // false: flat colour, no light or shade

    constexpr bool operator==(const Material&) const = default;
};

}  // namespace engine
