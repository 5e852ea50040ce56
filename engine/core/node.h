#pragma once
// A node is the transform of one scene object: local position, rotation and scale
// under a parent, with the world matrix cached and invalidated on change.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

class Node {
public:
    explicit Node(SceneObject& owner) : owner_(owner) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    SceneObject& object() const { return owner_; }

    // ---- Local placement ---------------------------------------------------------
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // ---- World placement -----------------------------------------------------------
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    const Mat4& WorldMatrix() const;
    Vec3 Forward() const { return Rotation().Rotate(Vec3::Forward()); }
    Vec3 Up() const { return Rotation().Rotate(Vec3::Up()); }
    Vec3 Right() const { return Rotation().Rotate(Vec3::Right()); }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().TransformPoint(local); }
    // The inverse of the world matrix, kept until the node's world placement changes.
    const Mat4& InverseWorldMatrix() const;
    Vec3 InverseTransformPoint(Vec3 world) const { return InverseWorldMatrix().TransformPoint(world); }

    // ---- Hierarchy -----------------------------------------------------------------
    Node* Parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world; otherwise its local values stay.
    void SetParent(Node* parent, bool keepWorld = true);
    const std::vector<Node*>& Children() const { return children_; }
    int ChildCount() const { return int(children_.size()); }
    Node* Child(int i) const { return children_[i]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Node& ancestor) const;

    // Counts changes to the world placement of this node; renderers use it to skip work.
    uint32_t Version() const { return version_; }

private:
    void MarkDirty();
    void Update() const;

    SceneObject& owner_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable bool dirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable Mat4 world_;
    mutable Mat4 inverse_;
    mutable Quat worldRotation_;
    mutable Vec3 lossyScale_{1, 1, 1};
    uint32_t version_ = 0;
};

}  // namespace engine
