#include "game/energy/Rope.h"

#include "engine/core/scene.h"
#include "game/energy/Point.h"

namespace {
// The engine's global gravity, for ropes that ask for it (they never do once started).
constexpr engine::Vec3 kWorldGravity{0, -9.81f, 0};
// Below this, two neighbours are at one place and have no direction between them.
constexpr float kCoincident = 1e-12f;
}  // namespace

Point* Rope::First() const { return points.empty() ? nullptr : points.front().get(); }
Point* Rope::Last() const { return points.empty() ? nullptr : points.back().get(); }

engine::Vec3 Rope::Gravity() const { return UseUniyGravity ? kWorldGravity : GravityScale; }

float Rope::Lenght(engine::Vec3 first, engine::Vec3 last) const {
    const float count = float(points.size());
    if (count == 0) return 0;
    if (FixedLenght) return RopeLenght / count;
    return LenghtRatio * engine::Distance(first, last) / count;
}

void Rope::OnFirstFrame() {
    StartRoutine(DelaySimulation());
    Init();
}

void Rope::OnFrame() { Simulate(); }

// Relaxes the authored chain before the first step; it never waits, so it is done by the
// time Init runs.
engine::Routine Rope::DelaySimulation() {
    Load();
    for (int i = 0; i < 100; ++i) ConstraintPass();
    Store();
    CanSimulate = true;
    co_return;
}

void Rope::Init() {
    UseUniyGravity = false;
    for (auto& p : points)
        if (p) p->prevPosition = p->position();
    Simulate();
}

void Rope::Load() {
    const size_t n = points.size();
    if (versions_.size() != n) {
        positions_.resize(n);
        directions_.resize(n);
        // No node has version ~0 yet: every point is read the first time.
        versions_.assign(n, ~0u);
    }
    turned_.assign(n, 0);
    pinned_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Point* p = points[i].get();
        pinned_[i] = !p ? 2 : p->locked ? 1 : 0;
        if (p && p->node().Version() != versions_[i]) positions_[i] = p->position();
    }
}

void Rope::Store() {
    // Points usually share a parent: its inverse is taken once, not per point.
    const engine::Node* parent = nullptr;
    bool haveParent = false;
    engine::Mat4 toLocal;
    engine::Quat toLocalRotation;
    for (size_t i = 0; i < points.size(); ++i) {
        Point* p = points[i].get();
        if (!p) continue;
        engine::Node& n = p->node();
        if (!haveParent || n.Parent() != parent) {
            parent = n.Parent();
            haveParent = true;
            toLocal = parent ? parent->WorldMatrix().Inverse() : engine::Mat4::Identity();
            toLocalRotation = parent ? parent->Rotation().Conjugate() : engine::Quat::Identity();
        }
        if (!p->locked) n.SetLocalPosition(toLocal.TransformPoint(positions_[i]));
        engine::Quat up;
        if (turned_[i] && Point::UpRotation(directions_[i], up)) n.SetLocalRotation((toLocalRotation * up).Normalized());
        versions_[i] = n.Version();
    }
}

void Rope::Simulate() {
    if (!CanSimulate) return;
    Load();
    const float dt = time().deltaTime;
    const float s = engine::Clamp01(Smooth);
    const engine::Vec3 fall = Gravity() * (dt * dt);
    for (size_t i = 0; i < points.size(); ++i) {
        Point* p = points[i].get();
        if (!p || p->locked) continue;
        const engine::Vec3 old = positions_[i];
        engine::Vec3 next = old + (old - p->prevPosition);
        next += (old - next) * s;
        next += fall;
        p->prevPosition = old;
        positions_[i] = next;
    }
    for (int i = 0; i < NumIteraion; ++i) ConstraintPass();
    Store();
    Point* first = First();
    Point* last = Last();
    if (first && last) last->direction(positions_.back() - positions_.front());
}

void Rope::ConstraintPass() {
    const size_t n = positions_.size();
    if (n < 2) return;
    // The target moves within a pass only when it follows the ends and an end is free.
    const bool endsMove = !FixedLenght && (pinned_.front() == 0 || pinned_.back() == 0);
    float half = Lenght(positions_.front(), positions_.back()) * 0.5f;
    for (size_t k = 0; k + 1 < n; ++k) {
        const uint8_t a = pinned_[k], b = pinned_[k + 1];
        if (a == 2 || b == 2) continue;
        const engine::Vec3 pa = positions_[k];
        const engine::Vec3 pb = positions_[k + 1];
        const engine::Vec3 between = pa - pb;
        // Two points at one place give no direction to push them apart along: left as they
        // are, rather than turned into NaNs. The pairs around them pull them apart.
        const float squared = between.SqrLength();
        if (squared < kCoincident) continue;
        const engine::Vec3 centre = (pa + pb) * 0.5f;
        const engine::Vec3 d = between / std::sqrt(squared);
        if (a == 0) {
            positions_[k] = centre + d * half;
            if (endsMove && k == 0) half = Lenght(positions_.front(), positions_.back()) * 0.5f;
        }
        if (b == 0) {
            positions_[k + 1] = centre - d * half;
            directions_[k + 1] = -d;
            turned_[k + 1] = 1;
            if (endsMove && k + 2 == n) half = Lenght(positions_.front(), positions_.back()) * 0.5f;
        }
    }
}

float Rope::Stretch() const {
    Point* first = First();
    Point* last = Last();
    if (points.size() < 2 || !first || !last) return 0;
    const float target = Lenght(first->position(), last->position());
    if (target <= 0) return 0;
    float worst = 0;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        Point* a = points[k].get();
        Point* b = points[k + 1].get();
        if (!a || !b) continue;
        const float off = std::abs(engine::Distance(a->position(), b->position()) - target) / target;
        if (off > worst) worst = off;
    }
    return worst;
}
