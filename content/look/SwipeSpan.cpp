#include "content/look/SwipeSpan.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"

namespace content {

void SwipeSpan::OnLateFrame() {
    engine::Vec3 from, to;
    if (!ends || !ends(scene(), from, to)) return;
    engine::Camera* cam = engine::Camera::Main(scene());
    const auto* rect = Get<engine::RectNode>();
    const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!cam || !canvas || canvas->ScaleFactor() <= 0) return;
    const engine::Vec3 a = cam->WorldToScreenPoint(from), b = cam->WorldToScreenPoint(to);
    // From the start to the end is the track's -x.
    const float dx = (a.x - b.x) / canvas->ScaleFactor(), dy = (a.y - b.y) / canvas->ScaleFactor();
    const float span = std::sqrt(dx * dx + dy * dy);
    if (span < 1) return;
    const float k = std::max(span / kSwipeLength, 0.05f);
    const float angle = std::atan2(dy, dx) * 180.0f / 3.14159265f;
    node().SetLocalEuler({0, 0, angle});
    // Uniform, so that the hand's opposite scale and turn undo it exactly.
    node().SetLocalScale({k, k, k});
    if (hand) {
        hand->node().SetLocalScale({1 / k, 1 / k, 1 / k});
        hand->node().SetLocalEuler({0, 0, -angle});
    }
}

}  // namespace content
