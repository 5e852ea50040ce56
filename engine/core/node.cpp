/*
 * Maintains a tree of transforms whose world values are computed only when read. Local setters
 * store a value and call MarkDirty, which flags the node and its descendants. World getters go
 * through Update, which refreshes the ancestors first and then combines the parent's result with
 * the local values. World setters convert into the parent's space and end in the local setters.
 * The caches are mutable, so even const getters may write to this node and its ancestors.
 */
#include "engine/core/node.h"

#include <algorithm>

namespace engine {

// On an already dirty node, children that are also dirty are not entered again, so repeated moves
// without a read between them do not walk the whole subtree each time.
void Node::MarkDirty() {
    ++version_;
    if (dirty_) {
        // Children of a dirty node are dirty already, unless they were read since.
        for (Node* c : children_)
            if (!c->dirty_) c->MarkDirty();
        return;
    }
    dirty_ = true;
    for (Node* c : children_) c->MarkDirty();
}

void Node::Update() const {
    if (!dirty_) return;
    if (parent_) {
        parent_->Update();
        world_ = parent_->world_ * Mat4::TRS(localPosition_, localRotation_, localScale_);
        // Normalizing at every level stops rounding errors from growing down a deep hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        lossyScale_ = Scale(parent_->lossyScale_, localScale_);
    } else {
        world_ = Mat4::TRS(localPosition_, localRotation_, localScale_);
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
    // The inverse is only marked stale here, because many nodes never need one; InverseWorldMatrix
    // computes it on first request.
    inverseDirty_ = true;
}

void Node::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Node::SetLocalRotation(Quat q) {
    localRotation_ = q;
    MarkDirty();
}
void Node::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

// A node moved by its world position is read back at once, often many times a frame (a
// rope's points): the parent's matrix gives the position without building this node's own.
Vec3 Node::Position() const {
    if (!dirty_) return world_.Translation();
    if (!parent_) return localPosition_;
    return parent_->WorldMatrix().TransformPoint(localPosition_);
}
Quat Node::Rotation() const {
    Update();
    return worldRotation_;
}
Vec3 Node::LossyScale() const {
    Update();
    return lossyScale_;
}
const Mat4& Node::WorldMatrix() const {
    Update();
    return world_;
}
const Mat4& Node::InverseWorldMatrix() const {
    Update();
    if (inverseDirty_) {
        inverse_ = world_.Inverse();
        inverseDirty_ = false;
    }
    return inverse_;
}

void Node::SetPosition(Vec3 p) {
    if (parent_) {
        SetLocalPosition(parent_->InverseWorldMatrix().TransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

void Node::SetRotation(Quat q) {
    if (parent_) {
        // World rotation is parent * local, so local is the parent's inverse * world. Under a
        // parent turned 90 degrees about Y, a wanted 120 degrees about Y becomes a local 30.
        SetLocalRotation((parent_->Rotation().Conjugate() * q).Normalized());
    } else {
        SetLocalRotation(q);
    }
}

// A node counts as a child of itself, which SetParent's cycle check relies on.
bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // World values must be read before relinking, as afterwards they would be derived from the new
    // parent.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
        // Divides the old world scale by the new parent's, so world scale 2 under a parent of
        // scale 4 becomes 0.5. An axis on which the parent has scale 0 gets 0 instead of infinity.
        localScale_ = {ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                       ps.z != 0 ? scale.z / ps.z : 0};
        // localScale_ was written directly, so the caches have to be invalidated by hand.
        MarkDirty();
        SetRotation(rot);
        SetPosition(pos);
    } else {
        MarkDirty();
    }
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

// The index counts positions after the node has been taken out, and is clamped to the list. Moving
// A to 2 in A, B, C gives B, C, A. Roots are left alone.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, this);
}

}  // namespace engine
