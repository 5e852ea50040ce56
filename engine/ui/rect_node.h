#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
//   anchorMin / anchorMax  fractions of the parent rect the element's corners hang on;
//                          equal anchors pin a point, different ones stretch
//   pivot                  the point of the element (0..1 of its own size) that is placed
//   sizeDelta              size beyond the anchors' span (the size itself when they're equal)
//   anchored position      offset of the pivot from its anchor reference point
//
// The node stays the truth for where the element is: its local x/y is the pivot's place
// relative to the parent's pivot, in the parent's units. The anchored position is kept
// across layout changes (window size, anchors, the parent's size), and moving the node
// directly (a tween, an animation, SetPosition in screen pixels) changes it, just as
// the usual engines' rect transforms behave. Until an element is first laid out, its
// node's local x/y is read as its anchored position. Reparenting keeps the node's placement.
// Rotation is carried by the node but hit tests use the rotated rect's bounding box.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class Node;

// An axis-aligned rectangle; screen rects are in pixels, origin bottom-left.
struct UiRect {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UiRect&) const = default;
};

class RectNode : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // ---- Placement -----------------------------------------------------------------------
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Pins the element to one point of the parent (anchors and pivot alike).
    void SetAnchorPoint(Vec2 anchorAndPivot);
    // Fills the parent, inset by `inset` reference pixels on every side.
    void Stretch(float inset = 0);

    // ---- Layout results ---------------------------------------------------------------------
    // Size in its own units (reference pixels under a canvas).
    Vec2 Size() const;
    // The rect relative to its pivot, in its own units.
    UiRect LocalRect() const;
    // The rect on the screen in pixels; lays out the chain of parents first.
    UiRect ScreenRect() const;
    // The root canvas this element is drawn on, or null.
    Canvas* RootCanvas() const;

    // Lays out this element against its parent (not the parents themselves).
    void Apply() const;
    // The same inside a parent rect the caller knows (the layout walk, top down): its size
    // and pivot, or `inRect` false when the parent is no UI element. Not for a root canvas.
    void ApplyIn(bool inRect, Vec2 parentSize, Vec2 parentPivot) const;
    // Its size inside such a parent rect.
    Vec2 SizeIn(bool inRect, Vec2 parentSize) const;

private:
    void OnCreate() override { Apply(); }
    Vec2 AnchorReference() const;
    Vec2 AnchorIn(bool inRect, Vec2 parentSize, Vec2 parentPivot) const;

    mutable bool applied_ = false;
    mutable Vec2 lastReference_;
    mutable Vec2 lastLocal_;
    mutable const Node* lastParent_ = nullptr;
};

// Screen rect of any UI element: its RectNode's, or the whole window for a root canvas.
// False when the object is not a UI element.
bool UiScreenRect(const SceneObject& obj, UiRect& out);

}  // namespace engine
