/*
 * Each late frame asks `target` for a world point, projects it through the main camera and places
 * the node there plus the offset.
 */
#include "content/look/ScreenFollower.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"

namespace content {

void ScreenFollower::OnLateFrame() {
    engine::Vec3 world;
    if (!target || !target(scene(), world)) return;
    engine::Camera* cam = engine::Camera::Main(scene());
    if (!cam) return;
    const engine::Vec3 p = cam->WorldToScreenPoint(world);
    // A point not in front of the camera has no usable screen position, so the element stays put.
    if (p.z <= 0) return;
    float scale = 1;
    // The offset is in canvas units: 20 at scale 1.5 moves the element 30 pixels.
    if (auto* rect = Get<engine::RectNode>())
        if (engine::Canvas* canvas = rect->RootCanvas()) scale = canvas->ScaleFactor();
    // Under a canvas, world positions are screen pixels.
    node().SetPosition({p.x + offset.x * scale, p.y + offset.y * scale, 0});
}

}  // namespace content
