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

float Rope::Lenght() const {
    const float count = float(points.size());
    if (count == 0) return 0;
    if (FixedLenght) return RopeLenght / count;
    Point* first = First();
    Point* last = Last();
    if (!first || !last) return 0;
    return LenghtRatio * engine::Distance(first->position(), last->position()) / count;
}

void Rope::OnFirstFrame() {
    StartRoutine(DelaySimulation());
    Init();
}

void Rope::OnFrame() { Simulate(); }

// Relaxes the authored chain before the first step; it never waits, so it is done by the
// time Init runs.
engine::Routine Rope::DelaySimulation() {
    for (int i = 0; i < 100; ++i) ConstraintPass();
    CanSimulate = true;
    co_return;
}

void Rope::Init() {
    UseUniyGravity = false;
    for (auto& p : points)
        if (p) p->prevPosition = p->position();
    Simulate();
}

void Rope::Simulate() {
    if (!CanSimulate) return;
    const float dt = time().deltaTime;
    const float s = engine::Clamp01(Smooth);
    const engine::Vec3 fall = Gravity() * (dt * dt);
    for (auto& ref : points) {
        Point* p = ref.get();
        if (!p || p->locked) continue;
        const engine::Vec3 old = p->position();
        engine::Vec3 next = old + (old - p->prevPosition);
        next += (old - next) * s;
        next += fall;
        p->prevPosition = old;
        p->position(next);
    }
    for (int i = 0; i < NumIteraion; ++i) ConstraintPass();
    Point* first = First();
    Point* last = Last();
    if (first && last) last->direction(last->position() - first->position());
}

void Rope::ConstraintPass() {
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        Point* a = points[k].get();
        Point* b = points[k + 1].get();
        if (!a || !b) continue;
        const engine::Vec3 pa = a->position();
        const engine::Vec3 pb = b->position();
        const engine::Vec3 between = pa - pb;
        // Two points at one place give no direction to push them apart along: left as they
        // are, rather than turned into NaNs. The pairs around them pull them apart.
        if (between.SqrLength() < kCoincident) continue;
        const engine::Vec3 centre = (pa + pb) * 0.5f;
        const engine::Vec3 d = between.Normalized();
        if (!a->locked) a->position(centre + d * (Lenght() * 0.5f));
        if (!b->locked) {
            b->position(centre - d * (Lenght() * 0.5f));
            b->direction(-d);
        }
    }
}

float Rope::Stretch() const {
    const float target = Lenght();
    if (points.size() < 2 || target <= 0) return 0;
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
