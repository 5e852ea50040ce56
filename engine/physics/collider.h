#pragma once
// Colliders: the shapes that trigger contacts, pointer picks and ray casts hit. Only
// colliders that are live (enabled, on an object active in the scene) take part.
//
// Shapes are taken in world space: the node's position, rotation and lossy scale apply.
// A sphere's radius grows with the largest axis of the scale; a box is an oriented box.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Body;
class PhysicsSystem;

// A collider in world space, as the physics step and ray casts see it.
struct ColliderShape {
    enum class Kind : uint8_t { Sphere, Box };
    Kind kind = Kind::Sphere;
    Vec3 center;
    float radius = 0;      // sphere
    Vec3 axes[3];          // box: unit axes in world space
    Vec3 halfExtents;      // box: along the axes
    Vec3 boundsMin, boundsMax;  // world-aligned bounds of either shape
};

class Collider : public Component {
public:
    // A trigger reports contacts and never blocks; non-trigger colliders report contacts
    // only with triggers (there is no solid response in this engine).
    bool isTrigger = false;

    // The body this collider belongs to: the nearest Body on its object or a parent.
    Body* AttachedBody() const;
    // Built again only when the node has moved (or an ancestor has) or the collider's own
    // size or centre changed: most colliders stand still through most physics steps.
    const ColliderShape& WorldShape() const;
    Vec3 WorldCenter() const { return WorldShape().center; }

    // Distance along the ray to the surface, or false when the ray misses it, starts inside
    // it or the hit is further than maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const;

protected:
    virtual void BuildShape(ColliderShape& out) const = 0;
    // What the shape is made from besides the node: the local centre, and the radius (x) or
    // the box's size.
    virtual void ShapeInputs(Vec3& center, Vec3& extent) const = 0;

private:
    friend class PhysicsSystem;
    void OnEnabled() final;
    void OnDisabled() final;
    uint32_t physicsId_ = 0;
    uint32_t stepIndex_ = 0;  // its place in the physics system's list during a step  // registration order, set by the physics system
    // The body as last found, with what it was found under (see AttachedBody).
    mutable Body* body_ = nullptr;
    mutable uint32_t bodyVersion_ = 0;
    mutable uint64_t bodyChanges_ = ~uint64_t(0);
    mutable ColliderShape shape_;
    mutable bool shapeBuilt_ = false;
    mutable uint32_t shapeBuilds_ = 0;  // counts the rebuilds: unchanged, the shape is as it was
    mutable uint32_t shapeVersion_ = 0;
    mutable Vec3 shapeCenter_, shapeExtent_;
};

class SphereCollider : public Collider {
public:
    Vec3 center;  // local
    float radius = 0.5f;

protected:
    void BuildShape(ColliderShape& out) const override;
    void ShapeInputs(Vec3& c, Vec3& extent) const override {
        c = center;
        extent = {radius, 0, 0};
    }
};

class BoxCollider : public Collider {
public:
    Vec3 center;  // local
    Vec3 size{1, 1, 1};

protected:
    void BuildShape(ColliderShape& out) const override;
    void ShapeInputs(Vec3& c, Vec3& extent) const override {
        c = center;
        extent = size;
    }
};

// True when the interiors of two world shapes overlap (touching surfaces do not count).
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);
bool RaycastShape(const ColliderShape& s, const Ray& ray, float maxDistance, float& distance, Vec3& normal);

}  // namespace engine
