#pragma once
// Stretches a swipe hint so that its fixed back-and-forth (x from 200 to -200 in its own
// units) runs from one world point to another as the camera sees them: the track it moves
// on is scaled and turned to the span, and the hand image under the swiping element is
// given the opposite, so the hand itself keeps its size and shape.
//
//   Track   SwipeSpan          scaled by span / 400 and turned along the span
//     Swipe FloatingHandSwiping
//       Hand  the image         un-scaled and un-turned
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace content {

class SwipeSpan : public engine::Component {
public:
    // Where the swipe starts (x = 200) and ends (x = -200); false when there is no pair.
    std::function<bool(engine::Scene&, engine::Vec3& from, engine::Vec3& to)> ends;
    engine::Ref<engine::SceneObject> hand;

    static constexpr float kSwipeLength = 400;

private:
    void OnLateFrame() override;
};

}  // namespace content
