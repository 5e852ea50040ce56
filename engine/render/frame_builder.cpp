#include "engine/render/frame_builder.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"
#include "engine/render/sky.h"
#include "engine/ui/ui_frame.h"

namespace engine::gfx {
namespace {

// The camera, the first live light and the first live sky of the scene.
void SetUpView(const RenderRegistry& reg, const Camera& camera, View& v) {
    v.camera.view = camera.ViewMatrix();
    v.camera.projection = camera.ProjectionMatrix();
    v.camera.position = camera.node().Position();
    v.camera.clearColor = camera.clearColor;
    v.lighting = Lighting{};
    for (Light* l : reg.lights.Items()) {
        if (!l->IsLive()) continue;
        v.lighting.direction = l->direction.SqrLength() > 0 ? l->direction.Normalized() : Vec3(0, -1, 0);
        v.lighting.color = l->color;
        v.lighting.intensity = l->intensity;
        v.lighting.ambientSky = l->ambient;
        v.lighting.ambientGround = l->groundAmbient;
        break;
    }
    // The sky is the main view's background; an offscreen view (a turntable) shows its
    // camera's clear colour, which may be see-through.
    v.sky.enabled = false;
    for (engine::Sky* s : reg.skies.Items()) {
        if (!s->IsLive()) continue;
        v.sky = {!camera.drawsOffscreen, s->top, s->horizon, s->bottom};
        break;
    }
}

}  // namespace

int OffscreenFor(Frame& frame, const void* camera, int width, int height) {
    for (size_t i = 0; i < frame.offscreen.size(); ++i)
        if (frame.offscreen[i].source == camera) return int(i);
    OffscreenView& v = frame.offscreen.emplace_back();
    v.source = camera;
    v.width = std::clamp(width, 1, 2048);
    v.height = std::clamp(height, 1, 2048);
    return int(frame.offscreen.size() - 1);
}

void FrameBuilder::BuildView(const RenderRegistry& registry, const Camera& camera, int width, int height, bool main,
                             View& v, Frame& frame) {
    v.Clear();
    SetUpView(registry, camera, v);
    const ViewInput in{registry, camera, width, height, v.camera.projection * v.camera.view, v.camera.projection.at(1, 1),
                       v.camera.position, main ? &batcher_ : nullptr, &frame.merged};
    CollectMeshes(in, scratch_, v);
    OrderMeshes(in, scratch_, v);
    AddLines(in, scratch_, v);
    AddParticles(in, scratch_, v);
    AddSprites(in, scratch_, v);
    AddLabels(in, scratch_, v);
}

void FrameBuilder::Build(Scene& scene, Frame& frame) {
    frame.Clear();
    // The UI first: its texts are laid out before the views' labels, and it says which
    // offscreen views its images show.
    BuildUi(scene, frame);
    const RenderRegistry& registry = scene.System<RenderRegistry>();
    for (OffscreenView& o : frame.offscreen)
        BuildView(registry, *static_cast<const Camera*>(o.source), o.width, o.height, false, o.world, frame);
    if (Camera* main = Camera::Main(scene)) {
        BuildView(registry, *main, frame.width, frame.height, true, frame.world, frame);
    } else {  // nothing to look through: the plain clear colour
        frame.world.camera = ViewCamera{};
        frame.world.lighting = Lighting{};
        frame.world.sky = Sky{};
    }
}

}  // namespace engine::gfx
