#pragma once
// Flattens a scene into the renderer's frame: the main camera's world, offscreen cameras
// for raw images, and the UI canvases on top.
#include "engine/render/frame.h"

namespace engine {
class Scene;
class Camera;
}

namespace engine::gfx {

// Fills `frame` (cleared first) for a framebuffer of frame.width x frame.height.
void BuildFrame(Scene& scene, Frame& frame);

// The UI canvases of the scene into frame.ui (and offscreen views for raw images).
void BuildUi(Scene& scene, Frame& frame);

// The index in frame.offscreen of what `camera` sees, drawn once per frame however many
// images show it.
int OffscreenFor(Scene& scene, Frame& frame, Camera& camera);

}  // namespace engine::gfx
