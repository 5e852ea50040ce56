/*
 * Looks for known software rasterizer names in the lower-cased renderer string and sets the sample
 * count from the result.
 */
#include "engine/render/quality_tier.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine::gfx {

QualityTier ChooseQualityTier(std::string_view renderer, int maxSamples) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    QualityTier tier;
    for (std::string_view soft : {"llvmpipe", "softpipe", "swiftshader", "software", "swrast", "lavapipe"})
        if (lower.find(soft) != std::string::npos) tier.software = true;
    // On hardware, a reported 16 becomes 4 and 2 stays 2.
    tier.samples = tier.software ? 0 : std::clamp(maxSamples, 0, 4);
    return tier;
}

}  // namespace engine::gfx
