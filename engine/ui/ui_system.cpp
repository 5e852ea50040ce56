#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_group.h"

namespace engine {

namespace detail {
bool UiScreenRectLaidOut(const SceneObject& obj, UiRect& out);
}

namespace {
// Top down, each element in the rect of its parent as the walk found it. Under a root canvas
// no canvas is a root, so no element here is placed by a canvas of its own.
void LayoutChildren(const SceneObject& obj, bool inRect, Vec2 size, Vec2 pivot) {
    for (int i = 0; i < obj.ChildCount(); ++i) {
        const SceneObject& c = obj.Child(i);
        if (!c.ActiveInScene()) continue;
        if (const RectNode* r = c.Get<RectNode>()) {
            r->ApplyIn(inRect, size, pivot);
            LayoutChildren(c, true, r->SizeIn(inRect, size), r->pivot);
        } else {
            LayoutChildren(c, false, {}, {});
        }
    }
}

bool OwnGroupsBlock(const SceneObject& obj) {
    for (auto& c : obj.Components())
        if (auto* g = c->As<UiGroup>(); g && !g->IsDestroyed() && g->enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

bool TakesPointer(const SceneObject& obj) {
    for (auto& c : obj.Components())
        if (auto* g = c->As<UiGraphic>(); g && g->IsLive() && g->raycastTarget) return true;
    return false;
}

void DrawWalk(const SceneObject& obj, std::vector<UiGraphic*>& out) {
    for (auto& c : obj.Components())
        if (auto* g = c->As<UiGraphic>(); g && g->IsLive()) out.push_back(g);
    for (int i = 0; i < obj.ChildCount(); ++i) {
        const SceneObject& ch = obj.Child(i);
        if (ch.ActiveInScene()) DrawWalk(ch, out);
    }
}
}  // namespace

void UiSystem::Remove(Canvas& c) { std::erase(canvases_, &c); }

const std::vector<Canvas*>& UiSystem::Canvases() {
    sorted_.clear();
    for (Canvas* c : canvases_)
        if (c->IsRoot()) sorted_.push_back(c);
    // Creation order breaks ties, so a plain sort is stable enough (and needs no buffer).
    std::sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return sorted_;
}

void UiSystem::Layout() {
    for (Canvas* c : Canvases()) {
        c->Place();
        LayoutChildren(c->object(), true, c->Size(), {0.5f, 0.5f});
    }
    laidOut_ = {scene_.time().frameCount, Screen::width, Screen::height, false};
}

void UiSystem::OnLateFrameEnd() {
    // The frame's final layout is for the picture; hit tests lay out for themselves.
    if (!scene_.Drawn()) return;
    Layout();
    laidOut_.final = true;
}

bool UiSystem::LaidOutIn(int64_t frame, bool final) const {
    return laidOut_.frame == frame && laidOut_.width == Screen::width && laidOut_.height == Screen::height &&
           (laidOut_.final || !final);
}

SceneObject* UiSystem::HitWalk(SceneObject& obj, Vec2 p) {
    if (!OwnGroupsBlock(obj)) return nullptr;  // the whole subtree lets the pointer through
    for (int i = obj.ChildCount() - 1; i >= 0; --i) {
        SceneObject& ch = obj.Child(i);
        if (!ch.ActiveInScene()) continue;
        if (SceneObject* hit = HitWalk(ch, p)) return hit;
    }
    UiRect r;
    if (TakesPointer(obj) && detail::UiScreenRectLaidOut(obj, r) && r.Contains(p)) return &obj;
    return nullptr;
}

SceneObject* UiSystem::HitTest(Vec2 p) {
    // Inside a frame the pointer phase's hit tests share a layout until a pointer handler
    // runs (it may move the UI); outside a frame (tools, tests) anything may have moved.
    if (!scene_.InFrame() || !LaidOutIn(scene_.time().frameCount, false)) Layout();
    const std::vector<Canvas*>& order = sorted_;
    for (size_t i = order.size(); i-- > 0;)
        if (SceneObject* hit = HitWalk(order[i]->object(), p)) return hit;
    return nullptr;
}

void UiSystem::CollectDrawList(std::vector<UiGraphic*>& out) {
    out.clear();
    if (!LaidOutIn(scene_.time().frameCount, true)) Layout();
    for (Canvas* c : sorted_) DrawWalk(c->object(), out);
}

}  // namespace engine
