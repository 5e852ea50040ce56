#pragma once
// How much a renderer's pictures may cost, chosen once from what the GL driver says it is.
// A software rasterizer (Mesa's llvmpipe or softpipe, SwiftShader, a browser falling back to
// one) runs every fragment on the CPU: multisampling there makes frames two to three times
// slower for edges few players would miss, so it gets none.
#include <string_view>

namespace engine::gfx {

struct QualityTier {
    bool software = false;
    int samples = 0;  // multisampling of the frame's target
};

// From the GL_RENDERER string and the driver's GL_MAX_SAMPLES.
QualityTier ChooseQualityTier(std::string_view renderer, int maxSamples);

}  // namespace engine::gfx
