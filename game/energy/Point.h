#pragma once
// One point of a rope: a scene object whose world position the rope moves. Its up axis is
// turned along the rope, so a segment model hung under the point follows the cable.
#include "engine/core/component.h"
#include "engine/core/math.h"

class Point : public engine::Component {
public:
    // World position at the previous integration step.
    engine::Vec3 prevPosition;
    // Pinned: neither integration nor the constraints move it.
    bool locked = false;

    // The point's world position.
    engine::Vec3 position() const;
    void position(engine::Vec3 p);
    // The point's world up axis; a zero vector leaves the rotation as it is.
    engine::Vec3 direction() const;
    void direction(engine::Vec3 up);

    // The shortest world rotation that turns +Y onto `up`; false for a zero vector.
    static bool UpRotation(engine::Vec3 up, engine::Quat& out);
};
