/*
 * Passes position and up axis through to the node; the rotation maths is static, so the rope can
 * use it without setting a point's direction.
 */
#include "game/energy/Point.h"

#include <cmath>

#include "engine/core/node.h"

engine::Vec3 Point::position() const { return node().Position(); }

void Point::position(engine::Vec3 p) { node().SetPosition(p); }

engine::Vec3 Point::direction() const { return node().Up(); }

void Point::direction(engine::Vec3 up) {
    engine::Quat q;
    if (UpRotation(up, q)) node().SetRotation(q);
}

bool Point::UpRotation(engine::Vec3 up, engine::Quat& out) {
    const engine::Vec3 to = up.Normalized();
    if (to.SqrLength() == 0) return false;
    // Straight down turns half a turn about x.
    const engine::Vec3 from = engine::Vec3::Up();
    const float c = engine::Dot(from, to);
    // Here the cross product and 1 + c both approach 0, leaving nothing to normalise.
    if (c < -0.999999f) {
        out = engine::Quat::AxisAngle({1, 0, 0}, engine::kPi);
    } else {
        const engine::Vec3 axis = engine::Cross(from, to);
        // Normalising gives the half-angle form without trigonometry: +X gives (0, 0, -1, 1), a
        // -90 degree turn about z.
        out = engine::Quat{axis.x, axis.y, axis.z, 1.0f + c}.Normalized();
    }
    return true;
}
