#pragma once
// The scene's screen UIs: the root canvases, their layout, their draw order and hit tests.
//
// Draw order: root canvases by sorting order (then creation); inside a canvas, hierarchy
// order — a parent before its children, later siblings on top. Hit tests walk the same
// order backwards, so the topmost element that takes pointer input wins.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {

class Canvas;
class UiGraphic;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}
    static UiSystem& Of(Scene& scene) { return scene.System<UiSystem>(); }

    // Places every root canvas and lays out every active element under it, now.
    void Layout();
    // The topmost element under the screen point that takes pointer input: an active object
    // with a live graphic marked raycastTarget, whose rect holds the point, with no UI group
    // above it blocking raycasts. Lays out first; the hit tests of one frame share one layout.
    SceneObject* HitTest(Vec2 screenPx);
    // Live graphics of active elements, back to front. Drawn right after a frame, it uses
    // the layout that frame ended with; otherwise it lays out first.
    void CollectDrawList(std::vector<UiGraphic*>& out);
    // Live root canvases in draw order.
    const std::vector<Canvas*>& Canvases();
    // Storage the frame's UI drawing fills again each frame, so drawing does not allocate.
    std::vector<UiGraphic*> drawScratch;

    // The next hit test or draw lays out again (a pointer handler ran and may have moved
    // the UI).
    void Invalidate() { laidOut_.frame = -1; }
    // The frame's final layout, after the late-frame hooks, is the one that is drawn.
    void OnLateFrameEnd() override;

private:
    friend class Canvas;
    void Add(Canvas& c) { canvases_.push_back(&c); }
    void Remove(Canvas& c);
    SceneObject* HitWalk(SceneObject& obj, Vec2 p);

    // Whether the last layout still holds for a frame in the same place and screen.
    bool LaidOutIn(int64_t frame, bool final) const;

    Scene& scene_;
    std::vector<Canvas*> canvases_;  // live, any order
    std::vector<Canvas*> sorted_;
    // When the last layout was made: frame, screen size, and whether it was the frame's last.
    struct Stamp {
        int64_t frame = -1;
        int width = 0, height = 0;
        bool final = false;
    } laidOut_;
};

}  // namespace engine
