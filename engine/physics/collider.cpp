/*
 * Turns sphere and box colliders into world-space shapes, then answers overlap and ray queries on
 * those shapes alone. Enabling a collider registers it with the scene's physics system and
 * disabling removes it. Each collider caches its attached body and its built shape, and both
 * caches are checked against the node's version, so a query after a move rebuilds what it needs.
 * The free functions read only the shapes passed in, and a ray that misses leaves the distance and
 * normal untouched.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_system.h"

namespace engine {

// ---- Collider -----------------------------------------------------------------------------------
Body* Collider::AttachedBody() const {
    // The body is looked for again only when a component came or went anywhere in the scene,
    // or this node or an ancestor moved (a reparenting moves it). A node read clean counts
    // every later move of an ancestor in its version; a dirty one would not.
    node().WorldMatrix();
    const uint64_t changes = scene().ComponentChanges();
    if (changes != bodyChanges_ || node().Version() != bodyVersion_) {
        // A null result is cached as well, so a collider without a body does not climb its parents
        // on every call.
        body_ = FindInParents<Body>();
        bodyChanges_ = changes;
        bodyVersion_ = node().Version();
    }
    return body_;
}

const ColliderShape& Collider::WorldShape() const {
    Vec3 c, extent;
    ShapeInputs(c, extent);
    // Building reads the node's world matrix, which leaves the node clean: any later move
    // of it or of an ancestor changes its version.
    if (!shapeBuilt_ || node().Version() != shapeVersion_ || !(c == shapeCenter_) || !(extent == shapeExtent_)) {
        BuildShape(shape_);
        shapeBuilt_ = true;
        ++shapeBuilds_;
        shapeVersion_ = node().Version();
        // Editing the centre or extent does not move the node, so its version alone would miss
        // such a change; the inputs used are kept for comparison.
        shapeCenter_ = c;
        shapeExtent_ = extent;
    }
    return shape_;
}

bool Collider::Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
    return RaycastShape(WorldShape(), ray, maxDistance, distance, normal);
}

void Collider::OnEnabled() { PhysicsSystem::Of(scene()).Register(*this); }

void Collider::OnDisabled() {
    // Switched off by its own flag, the collider leaves an object that still listens.
    if (PhysicsSystem* p = scene().FindSystem<PhysicsSystem>()) p->Unregister(*this, !enabled());
}

namespace {
float MaxAbs(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void SphereCollider::BuildShape(ColliderShape& s) const {
    s.kind = ColliderShape::Kind::Sphere;
    s.center = node().TransformPoint(center);
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, -3, 2) gives 1.5.
    s.radius = std::fabs(radius) * MaxAbs(node().LossyScale());
    Vec3 r{s.radius, s.radius, s.radius};
    s.boundsMin = s.center - r;
    s.boundsMax = s.center + r;
}

void BoxCollider::BuildShape(ColliderShape& s) const {
    s.kind = ColliderShape::Kind::Box;
    s.center = node().TransformPoint(center);
    Quat q = node().Rotation();
    s.axes[0] = q.Rotate(Vec3::Right());
    s.axes[1] = q.Rotate(Vec3::Up());
    s.axes[2] = q.Rotate(Vec3::Forward());
    // Mirroring or a negative size must not yield negative extents, which the tests below could
    // not handle. Size (2, 1, 1) with scale (1, -4, 1) gives (1, 2, 0.5).
    s.halfExtents = Abs(Scale(size, node().LossyScale())) * 0.5f;
    Vec3 e;
    // Each box axis adds its absolute share to the world-aligned bounds. A box with half extents
    // of 1 turned 45 degrees about the vertical reaches about 1.414 along x and z, and still 1
    // along y.
    for (int i = 0; i < 3; ++i) e += Abs(s.axes[i]) * (&s.halfExtents.x)[i];
    s.boundsMin = s.center - e;
    s.boundsMax = s.center + e;
}

// ---- Overlap tests ------------------------------------------------------------------------------------
namespace {
float Comp(Vec3 v, int i) { return (&v.x)[i]; }

// Squared distance from a point to an oriented box.
float SqrDistanceToBox(Vec3 p, const ColliderShape& b) {
    // Only the part of the offset beyond each face counts, so the result is 0 inside or on the
    // surface. With half extents of 1, a point at (3, 0, 2) in the box's axes gives 4 + 0 + 1 = 5.
    Vec3 d = p - b.center;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        float t = Dot(d, b.axes[i]);
        float e = Comp(b.halfExtents, i);
        float out = std::fabs(t) - e;
        if (out > 0) sum += out * out;
    }
    return sum;
}

bool PointInsideBox(Vec3 p, const ColliderShape& b) {
    Vec3 d = p - b.center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Dot(d, b.axes[i])) >= Comp(b.halfExtents, i)) return false;
    return true;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge crosses.
bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    constexpr float kEps = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(a.axes[i], b.axes[j]);
            // When two edges are nearly parallel their cross product is close to zero, and
            // rounding noise could pass for a separating axis. The small addition outweighs that
            // noise.
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    Vec3 d = b.center - a.center;
    float t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
    const float* ea = &a.halfExtents.x;
    const float* eb = &b.halfExtents.x;
    for (int i = 0; i < 3; ++i) {
        // On one of a's own axes, a reaches just its half extent, while b reaches the sum of its
        // three extents projected there. A centre offset at least as long as both reaches proves a
        // gap.
        float ra = ea[i], rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) >= ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j], rb = eb[j];
        // The offset is held in a's axes, so column j of R projects it onto b's axis j.
        float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) >= ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j, so neither box's extent along its
            // own edge contributes. The axis is not normalised, which is harmless because offset
            // and reaches scale alike.
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tl) >= ra + rb) return false;
        }
    }
    return true;
}
}  // namespace

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    using K = ColliderShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrLength() < r * r;
    }
    // The inside test matters for a sphere of zero radius: its squared distance of 0 is not below
    // 0, yet its centre can lie within the box.
    if (a.kind == K::Sphere) return SqrDistanceToBox(a.center, b) < a.radius * a.radius || PointInsideBox(a.center, b);
    if (b.kind == K::Sphere) return SqrDistanceToBox(b.center, a) < b.radius * b.radius || PointInsideBox(b.center, a);
    return BoxesOverlap(a, b);
}

// ---- Ray casts -------------------------------------------------------------------------------------------
bool RaycastShape(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal) {
    if (s.kind == ColliderShape::Kind::Sphere) {
        Vec3 m = ray.origin - s.center;
        float c = m.SqrLength() - s.radius * s.radius;
        if (c <= 0) return false;  // starts inside
        // The quadratic is solved with a leading coefficient of 1, so the ray direction must have
        // unit length. From (0, 0, -5) along +z towards a unit sphere at the origin, c = 24, b =
        // -5 and disc = 1, giving t = 4.
        float b = Dot(m, ray.direction);
        if (b > 0) return false;   // outside and pointing away
        float disc = b * b - c;
        if (disc < 0) return false;
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = std::max(t, 0.0f);
        normal = (ray.At(distance) - s.center).Normalized();
        return true;
    }
    // Slabs along the box's own axes.
    Vec3 d = ray.origin - s.center;
    // The ray is inside the box where its three slab intervals overlap, so the latest entry and
    // the earliest exit are kept.
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float o = Dot(d, s.axes[i]);
        float dir = Dot(ray.direction, s.axes[i]);
        float e = Comp(s.halfExtents, i);
        if (std::fabs(o) >= e) inside = false;
        // A ray parallel to the slab would divide by almost zero; it either misses outright or is
        // not limited by this axis.
        if (std::fabs(dir) < 1e-12f) {
            if (std::fabs(o) >= e) return false;  // parallel and outside this slab
            continue;
        }
        float t1 = (-e - o) / dir, t2 = (e - o) / dir;
        float sign = -1;
        // A ray running against the axis meets the positive face first. With o = 5, e = 1 and dir
        // = -1, t1 = 6 and t2 = 4 swap, so entry is at 4 and the normal points along +axis.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter >= tExit) return false;
    }
    // An origin strictly inside gives no hit, as with spheres, and a negative entry means the box
    // is not ahead. An origin exactly on a face and heading in still hits at distance 0.
    if (inside || enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;
    distance = tEnter;
    normal = s.axes[enterAxis] * enterSign;
    return true;
}

}  // namespace engine
