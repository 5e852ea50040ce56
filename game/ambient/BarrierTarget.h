#pragma once
// What the barrier transitions share: the node they animate (the transition object when one
// is set, else their own), their axes and how far they have turned.
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/event.h"
#include "game/ambient/BarrierActivator.h"

namespace Tallowin::BarrierTransitions {

// The node a transition animates.
inline engine::Node& TargetOf(const engine::Ref<engine::SceneObject>& transitionObject, engine::Component& self) {
    return transitionObject ? transitionObject->node() : self.node();
}

// The local axis vectors of the axis enums: y = 0, x = 1, z = 2.
inline engine::Vec3 AxisVector(int axis) {
    switch (axis) {
        case 1: return {1, 0, 0};
        case 2: return {0, 0, 1};
        default: return {0, 1, 0};
    }
}

// Degrees between two rotations (0 to 180).
inline float AngleBetween(engine::Quat a, engine::Quat b) {
    const float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * engine::kRad2Deg;
}

}  // namespace Tallowin::BarrierTransitions
