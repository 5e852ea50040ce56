#pragma once
// Keeps a UI element over a point of the world (the charging station, two athletes on the
// board) as the camera sees it, so a hint points at the thing wherever the screen's shape
// puts it. Where the point is gone (nothing to point at) the element keeps its place.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace content {

class ScreenFollower : public engine::Component {
public:
    // The world point to stand over; false when there is none this frame.
    std::function<bool(engine::Scene&, engine::Vec3&)> target;
    // Screen pixels added to the point, in reference pixels of the canvas.
    engine::Vec2 offset;

private:
    void OnLateFrame() override;
};

}  // namespace content
