#include "game/energy/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "game/energy/Point.h"

namespace {
// The engine's global gravity, for ropes that ask for it (they never do once started).
constexpr engine::Vec3 kWorldGravity{0, -9.81f, 0};
// Below this, two neighbours are at one place and have no direction between them.
constexpr float kCoincident = 1e-12f;
// A rope whose points all stay within this distance (a two-hundredth of a pixel) of where they
// were a second of steps ago is at rest and goes to sleep. Measured over the second, not per
// step, so that neither the last slow creep of a swing nor rounding noise is taken for rest.
constexpr float kRestDistance = 1e-4f;
constexpr int kStepsToSleep = 60;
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
    if (asleep_) {
        if (!MovedFromOutside()) return;
        asleep_ = false;
        stillSteps_ = 0;
        restFrom_.clear();
    }
    const size_t n = points.size();
    const float dt = time().deltaTime;
    int steps = 1;
    if (dt > kStep) steps = std::min(kMaxSteps, int(std::ceil(dt / kStep - 1e-3f)));
    // The pins' moves are shared out over the steps; the first frame has nowhere to start them.
    const bool carryPins = steps > 1 && versions_.size() == n;
    if (carryPins) pinsFrom_ = positions_;
    Load();
    if (carryPins) {
        pinsTo_ = positions_;
        const float h = dt / float(steps);
        for (int k = 0; k < steps; ++k) {
            const float t = float(k + 1) / float(steps);
            for (size_t i = 0; i < n; ++i)
                if (pinned_[i] == 1) positions_[i] = k + 1 == steps ? pinsTo_[i] : engine::Lerp(pinsFrom_[i], pinsTo_[i], t);
            Step(h);
        }
    } else {
        Step(dt / float(steps));
    }
    Store();
    ++moves_;
    Point* first = First();
    Point* last = Last();
    if (first && last) last->direction(positions_.back() - positions_.front());

    if (Resting(steps)) {
        // Asleep with no speed left, so waking does not fling it; the nodes as they stand
        // now are the ones a move from outside is told apart from.
        asleep_ = true;
        for (size_t i = 0; i < n; ++i)
            if (Point* p = points[i].get()) {
                if (!p->locked) p->prevPosition = positions_[i];
                versions_[i] = p->node().Version();
            }
    }
}

void Rope::Step(float dt) {
    const float s = engine::Clamp01(Smooth);
    const engine::Vec3 fall = Gravity() * (dt * dt);
    // Inertia is the last step's move; a step of another length carries it in proportion
    // (a step of no time, a paused frame, carries it whole, as a step always has).
    const float carry = dt > 0 && lastStep_ > 0 && dt != lastStep_ ? dt / lastStep_ : 1.0f;
    if (dt > 0) lastStep_ = dt;
    for (size_t i = 0; i < points.size(); ++i) {
        Point* p = points[i].get();
        if (!p || p->locked) continue;
        const engine::Vec3 old = positions_[i];
        engine::Vec3 next = old + (old - p->prevPosition) * carry;
        next += (old - next) * s;
        next += fall;
        p->prevPosition = old;
        positions_[i] = next;
    }
    for (int i = 0; i < NumIteraion; ++i) ConstraintPass();
}

bool Rope::Resting(int steps) {
    bool still = restFrom_.size() == positions_.size();
    for (size_t i = 0; still && i < positions_.size(); ++i)
        still = (positions_[i] - restFrom_[i]).SqrLength() <= kRestDistance * kRestDistance;
    if (!still) {
        restFrom_ = positions_;
        stillSteps_ = 0;
        return false;
    }
    stillSteps_ += steps;
    return stillSteps_ >= kStepsToSleep;
}

bool Rope::MovedFromOutside() const {
    if (versions_.size() != points.size()) return true;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point* p = points[i].get();
        const uint8_t pinned = !p ? 2 : p->locked ? 1 : 0;
        if (pinned != pinned_[i]) return true;
        if (p && p->node().Version() != versions_[i]) return true;
    }
    return false;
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
