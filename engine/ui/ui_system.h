#pragma once
// The scene's screen UIs: the root canvases, their layout, their draw order and hit tests.
//
// Draw order: root canvases by sorting order (then creation); inside a canvas, hierarchy
// order — a parent before its children, later siblings on top. Hit tests walk the same
// order backwards, so the topmost element that takes pointer input wins.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {

class Canvas;
class UiGraphic;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene&) {}
    static UiSystem& Of(Scene& scene) { return scene.System<UiSystem>(); }

    // Places every root canvas and lays out every active element under it.
    void Layout();
    // The topmost element under the screen point that takes pointer input: an active object
    // with a live graphic marked raycastTarget, whose rect holds the point, with no UI group
    // above it blocking raycasts. Lays out first.
    SceneObject* HitTest(Vec2 screenPx);
    // Live graphics of active elements, back to front.
    void CollectDrawList(std::vector<UiGraphic*>& out);
    // Live root canvases in draw order.
    const std::vector<Canvas*>& Canvases();

    // Laid out once more after the late-frame hooks, so the frame is drawn as it stands.
    void OnLateFrameEnd() override { Layout(); }

private:
    friend class Canvas;
    void Add(Canvas& c) { canvases_.push_back(&c); }
    void Remove(Canvas& c);
    SceneObject* HitWalk(SceneObject& obj, Vec2 p);

    std::vector<Canvas*> canvases_;  // live, any order
    std::vector<Canvas*> sorted_;
};

}  // namespace engine
