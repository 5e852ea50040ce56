/*
 * Late in each frame, turns the screen's safe-area insets into an offset in canvas units and moves
 * the element by how far that differs from the offset already applied. FitToSafeArea picks which
 * direct children of a canvas get the component; their own anchors then decide the direction.
 */
#include "content/look/SafeAreaShift.h"

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"

namespace content {

void SafeAreaShift::OnLateFrame() {
    // No cut-outs (a desktop window, headless) and nothing moved yet: nothing to look up.
    if (engine::Screen::safeArea == engine::Screen::Insets{} && applied_ == engine::Vec2{0, 0}) return;
    auto* rect = Get<engine::RectNode>();
    if (!rect) return;
    const engine::Canvas* canvas = rect->RootCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (scale <= 0) return;
    const engine::Screen::Insets& in = engine::Screen::safeArea;
    // An element pinned to an edge (both anchors on it) moves away from that edge.
    engine::Vec2 want{0, 0};
    // 90 pixels at scale 1.5 give -60 here; an axis stretched from 0 to 1 passes neither of its
    // tests and stays 0.
    if (rect->anchorMin.y >= 1 && rect->anchorMax.y >= 1) want.y = -in.top / scale;
    if (rect->anchorMin.y <= 0 && rect->anchorMax.y <= 0) want.y = in.bottom / scale;
    if (rect->anchorMin.x <= 0 && rect->anchorMax.x <= 0) want.x = in.left / scale;
    if (rect->anchorMin.x >= 1 && rect->anchorMax.x >= 1) want.x = -in.right / scale;
    if (want == applied_) return;
    // Once a top inset of 60 units is gone, this adds 0 - (-60) and the element is back.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (want - applied_));
    applied_ = want;
}

namespace look {

void FitToSafeArea(engine::SceneObject& canvas) {
    for (engine::Node* child : canvas.node().Children()) {
        engine::SceneObject& o = child->object();
        const auto* r = o.Get<engine::RectNode>();
        // A second component would keep its own applied_ and shift the element twice, so repeated
        // calls skip it.
        if (!r || o.Get<SafeAreaShift>()) continue;
        const bool onEdge = (r->anchorMin.y == r->anchorMax.y && (r->anchorMin.y <= 0 || r->anchorMin.y >= 1)) ||
                            (r->anchorMin.x == r->anchorMax.x && (r->anchorMin.x <= 0 || r->anchorMin.x >= 1));
        if (onEdge) o.Add<SafeAreaShift>();
    }
}

}  // namespace look
}  // namespace content
