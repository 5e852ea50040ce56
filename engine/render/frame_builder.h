#pragma once
// Flattens a scene into the frame the renderer draws: the main camera's view, the views of
// offscreen cameras that raw images show, and the UI canvases on top. One builder per
// window (it keeps the still geometry it has merged, and its storage, between frames).
#include "engine/render/frame.h"
#include "engine/render/static_batcher.h"
#include "engine/render/view_passes.h"

namespace engine {
class Scene;
class Camera;
}

namespace engine::gfx {

class FrameBuilder {
public:
    // Fills `frame` (cleared first) for a framebuffer of frame.width x frame.height.
    void Build(Scene& scene, Frame& frame);

    const StaticBatcher& batcher() const { return batcher_; }

private:
    void BuildView(const RenderRegistry& registry, const Camera& camera, int width, int height, bool main, View& v,
                   Frame& frame);

    StaticBatcher batcher_;
    ViewScratch scratch_;
};

}  // namespace engine::gfx
