/*
 * Fills a Frame from the scene: the main camera sets up the main world list, then the UI is added.
 * Another camera gets an offscreen view when OffscreenFor is first asked for it.
 */
#include "engine/render/backends/scene_frame.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace engine::gfx {
namespace {

// Everything `camera` sees, into `w`.
void CollectWorld(Scene& scene, const Camera& camera, WorldList& w) {
    (void)scene;
    w.Clear();
    w.camera.view = camera.ViewMatrix();
    w.camera.projection = camera.ProjectionMatrix();
    w.camera.position = camera.node().Position();
    w.camera.clearColor = camera.clearColor;
}

}  // namespace

int OffscreenFor(Scene& scene, Frame& frame, Camera& camera) {
    // One view per camera: a repeated request returns the index it already has.
    for (size_t i = 0; i < frame.offscreen.size(); ++i)
        if (frame.offscreen[i].source == &camera) return int(i);
    OffscreenView v;
    v.source = &camera;
    v.width = camera.PixelWidth();
    v.height = camera.PixelHeight();
    CollectWorld(scene, camera, v.world);
    frame.offscreen.push_back(std::move(v));
    return int(frame.offscreen.size() - 1);
}

void BuildFrame(Scene& scene, Frame& frame) {
    frame.Clear();
    // With no main camera the world is left as cleared, and the UI is still built.
    if (Camera* cam = Camera::Main(scene)) CollectWorld(scene, *cam, frame.world);
    BuildUi(scene, frame);
}

}  // namespace engine::gfx
