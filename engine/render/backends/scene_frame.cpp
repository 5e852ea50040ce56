#include "engine/render/backends/scene_frame.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace engine::gfx {

void BuildFrame(Scene& scene, Frame& frame) {
    frame.Clear();
    if (Camera* cam = Camera::Main(scene)) {
        frame.world.camera.view = cam->ViewMatrix();
        frame.world.camera.projection = cam->ProjectionMatrix();
        frame.world.camera.position = cam->node().Position();
        frame.world.camera.clearColor = cam->clearColor;
    }
    BuildUi(scene, frame);
}

void BuildUi(Scene&, Frame&) {}

}  // namespace engine::gfx
