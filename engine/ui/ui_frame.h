#pragma once
// The scene's UI canvases as the frame's screen items: every live graphic back to front.
#include "engine/render/frame.h"

namespace engine {
class Scene;
}

namespace engine::gfx {

// Appends the UI of `scene` to frame.ui; raw images ask for the offscreen views they show
// (frame.offscreen), which the frame builder then fills.
void BuildUi(Scene& scene, Frame& frame);

}  // namespace engine::gfx
