/*
 * Turns anchors, pivot and sizeDelta into a node position and a rectangle. Sizes are not stored:
 * Size climbs parent by parent until it meets the root canvas or a parent that is no UI element.
 * Positions live in the node, and each placement records the reference, local position and parent
 * it used, so the next one can tell a layout change from an outside move. World matrices must be
 * current before a screen rect is read; ScreenRect lays out the chain for that.
 */
#include "engine/ui/rect_node.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

const Canvas* RootCanvasOn(const SceneObject& o) {
    const Canvas* c = o.Get<Canvas>();
    return c && c->IsRoot() ? c : nullptr;
}

// Size and pivot of the rect the element is laid out in: its parent's rect node, or the
// canvas. A parent that is no UI element gives nothing to hang on.
bool ParentRect(const SceneObject& obj, Vec2& size, Vec2& pivot) {
    const SceneObject* p = obj.Parent();
    if (!p) return false;
    // The canvas is asked before a RectNode on the same object, and its pivot is fixed at 0.5
    // because its node sits at the window's centre.
    if (const Canvas* c = RootCanvasOn(*p)) {
        size = c->Size();
        pivot = {0.5f, 0.5f};
        return true;
    }
    if (const RectNode* r = p->Get<RectNode>()) {
        size = r->Size();
        pivot = r->pivot;
        return true;
    }
    return false;
}

// Lays out every UI element from the root down to `o`.
void LayoutDownTo(const SceneObject& o) {
    if (const SceneObject* p = o.Parent()) LayoutDownTo(*p);
    if (const Canvas* c = RootCanvasOn(o)) {
        c->Place();
    } else if (const RectNode* r = o.Get<RectNode>()) {
        r->Apply();
    }
}

UiRect TransformRect(const Node& n, const UiRect& local) {
    const Mat4& m = n.WorldMatrix();
    // A rotated rect can have its extremes at any corner, so all four are transformed: a 100 x 100
    // square turned 45 degrees gives a box about 141 wide.
    Vec3 c[4] = {m.TransformPoint({local.min.x, local.min.y, 0}), m.TransformPoint({local.max.x, local.min.y, 0}),
                 m.TransformPoint({local.min.x, local.max.y, 0}), m.TransformPoint({local.max.x, local.max.y, 0})};
    UiRect r{{c[0].x, c[0].y}, {c[0].x, c[0].y}};
    for (const Vec3& p : c) {
        r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
        r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
}
}  // namespace

// ---- Placement ------------------------------------------------------------------------------
Vec2 RectNode::AnchorIn(bool inRect, Vec2 ps, Vec2 pp) const {
    if (!inRect) return {0, 0};
    // Relative to the parent's pivot: a 1080 x 1920 parent with pivot 0.5 has its minimum at
    // (-540, -960), so anchors at (0, 1) give the reference (-540, 960).
    Vec2 parentMin = Mul(ps, pp) * -1.0f;
    Vec2 a = anchorMin + Mul(anchorMax - anchorMin, pivot);
    return parentMin + Mul(ps, a);
}

Vec2 RectNode::AnchorReference() const {
    Vec2 ps, pp;
    const bool inRect = ParentRect(object(), ps, pp);
    return AnchorIn(inRect, ps, pp);
}

// Only the anchors' span takes from the parent: anchors 0 to 1 across 1080 with sizeDelta -40 give
// 1040, while equal anchors give sizeDelta alone.
Vec2 RectNode::SizeIn(bool inRect, Vec2 parentSize) const {
    return sizeDelta + Mul(inRect ? parentSize : Vec2{0, 0}, anchorMax - anchorMin);
}

void RectNode::Apply() const {
    if (RootCanvasOn(object())) return;  // the canvas places itself
    Vec2 ps, pp;
    const bool inRect = ParentRect(object(), ps, pp);
    ApplyIn(inRect, ps, pp);
}

void RectNode::ApplyIn(bool inRect, Vec2 parentSize, Vec2 parentPivot) const {
    Node& n = node();
    Vec2 ref = AnchorIn(inRect, parentSize, parentPivot);
    Vec3 lp = n.LocalPosition();
    Vec2 local{lp.x, lp.y};
    Vec2 target = local;
    if (!applied_) {
        target = local + ref;  // the node's x/y so far was the anchored position
    } else if (n.Parent() == lastParent_ && local == lastLocal_) {
        // If the reference goes from 540 to 600, a local x of 500 becomes 560 and the offset stays
        // -40.
        target = local + (ref - lastReference_);  // keep the anchored position
    }  // else the node was moved or reparented: its placement wins
    if (target != local) n.SetLocalPosition({target.x, target.y, lp.z});
    applied_ = true;
    // Recorded even when the node's own placement won, so its new offset is measured from the
    // current reference and kept from then on.
    lastReference_ = ref;
    lastLocal_ = target;
    lastParent_ = n.Parent();
}

Vec2 RectNode::AnchoredPosition() const {
    Apply();
    Vec3 lp = node().LocalPosition();
    return Vec2{lp.x, lp.y} - lastReference_;
}

void RectNode::SetAnchoredPosition(Vec2 p) {
    if (RootCanvasOn(object())) return;
    Node& n = node();
    Vec2 ref = AnchorReference();
    Vec2 target = ref + p;
    Vec3 lp = n.LocalPosition();
    if (lp.x != target.x || lp.y != target.y) n.SetLocalPosition({target.x, target.y, lp.z});
    applied_ = true;
    lastReference_ = ref;
    lastLocal_ = target;
    lastParent_ = n.Parent();
}

void RectNode::SetAnchorPoint(Vec2 v) {
    // Read before the anchors change, so a node moved since the last layout is measured against
    // the old reference.
    Vec2 keep = AnchoredPosition();
    anchorMin = anchorMax = pivot = v;
    SetAnchoredPosition(keep);
}

void RectNode::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
}

// ---- Layout results ------------------------------------------------------------------------------
Vec2 RectNode::Size() const {
    if (const Canvas* c = RootCanvasOn(object())) return c->Size();
    Vec2 ps{0, 0}, pp;
    const bool inRect = ParentRect(object(), ps, pp);
    return SizeIn(inRect, ps);
}

UiRect RectNode::LocalRect() const {
    Vec2 s = Size();
    // A 200 x 100 rect with pivot (0, 1) runs from (0, -100) to (200, 0).
    Vec2 p = RootCanvasOn(object()) ? Vec2{0.5f, 0.5f} : pivot;
    return {Mul(s, p) * -1.0f, Mul(s, Vec2{1 - p.x, 1 - p.y})};
}

UiRect RectNode::ScreenRect() const {
    LayoutDownTo(object());
    return TransformRect(node(), LocalRect());
}

Canvas* RectNode::RootCanvas() const {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object(); o; o = o->Parent())
        if (Canvas* c = o->Get<Canvas>()) root = c;
    return root;
}

bool UiScreenRect(const SceneObject& obj, UiRect& out) {
    if (RootCanvasOn(obj)) {
        out = {{0, 0}, {float(Screen::width), float(Screen::height)}};
        return true;
    }
    if (const RectNode* r = obj.Get<RectNode>()) {
        out = r->ScreenRect();
        return true;
    }
    return false;
}

// The hit walk lays out once for the whole tree and reads rects without laying out again.
namespace detail {
// Expects the node and its ancestors to be placed already; the size is still worked out afresh,
// but the world matrix is used as it stands.
bool UiScreenRectLaidOut(const SceneObject& obj, UiRect& out) {
    if (RootCanvasOn(obj)) {
        out = {{0, 0}, {float(Screen::width), float(Screen::height)}};
        return true;
    }
    if (const RectNode* r = obj.Get<RectNode>()) {
        out = TransformRect(obj.node(), r->LocalRect());
        return true;
    }
    return false;
}
}  // namespace detail

}  // namespace engine
