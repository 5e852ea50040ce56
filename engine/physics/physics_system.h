#pragma once
// Trigger contacts and ray casts over the scene's live colliders.
//
// The contact rule: a pair of colliders is in contact while their shapes overlap and at
// least one of the two is a trigger. A body is not required on either side (game code
// that wants one asks the other collider for its AttachedBody()). Two colliders on the
// same object, or belonging to the same body, never touch each other.
//
// Each physics step, after the components' physics hooks:
//   OnContactBegin(other)  the first step a pair overlaps,
//   OnContactStay(other)   every later step it still overlaps,
//   OnContactEnd(other)    the step it stops overlapping (or stops being a trigger pair).
// When a collider is disabled, deactivated or destroyed, its pairs end at that moment,
// while the departing collider is still there to be passed: the other object's live
// components get OnContactEnd, and so do the departing collider's own object's when only
// the collider was switched off (SetEnabled(false)) — not when its object is deactivated or
// destroyed, or the collider itself destroyed. A pair that begins and goes away before its
// begin event was delivered reports neither.
//
// Every event goes to the live components of both objects, each getting the other collider.
// Detection is a brute-force pass over pairs (fine for a few hundred colliders); pairs with
// no trigger are skipped before any geometry. The step reuses its buffers, so in steady
// state it allocates nothing.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vec3 point;
    Vec3 normal;
};

class PhysicsSystem : public SceneSystem {
public:
    explicit PhysicsSystem(Scene& scene) : scene_(scene) {}
    static PhysicsSystem& Of(Scene& scene) { return scene.System<PhysicsSystem>(); }

    // ---- Queries ---------------------------------------------------------------------
    // The nearest collider the ray enters within maxDistance.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                      bool hitTriggers = true) const;
    // Live colliders taking part.
    size_t ColliderCount() const;
    // Pairs in contact after the last step.
    size_t ContactCount() const { return pairs_.size(); }
    bool InContact(const Collider& a, const Collider& b) const;

    // ---- Frame phase --------------------------------------------------------------------
    void OnPhysicsStep() override { Step(); }
    // After the physics tweens that move things within the step.
    int Order() const override { return 100; }
    void Step();

private:
    friend class Collider;
    enum class EventKind : uint8_t { Begin, Stay, End };
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
    };
    struct Event {
        EventKind kind;
        Collider* a;  // null once cancelled
        Collider* b;
    };
    struct Cached {
        ColliderShape shape;
        const Body* body;
        const SceneObject* object;
        bool trigger;
        uint32_t builds;  // the collider's shape builds when this was taken
        bool changed;     // moved or changed since the last step
    };
    static float SweepX(const Cached& c);
    static bool Touch(const Cached& a, const Cached& b);
    void AddPair(uint32_t i, uint32_t j);
    void FindAllPairs();
    void FindPairsOfChanged();

    void Register(Collider& c);
    // ownSideHears: the collider alone was switched off; its own object still listens.
    void Unregister(Collider& c, bool ownSideHears);
    // `mute`: a side that does not hear this event (null: both do).
    void Deliver(EventKind kind, Collider& a, Collider& b, const Collider* mute = nullptr);
    void DrainEnds();
    // Delivers the step's events, then ends the step.
    void DeliverEvents();
    static uint64_t Key(const Collider& a, const Collider& b);

    Scene& scene_;
    std::vector<Collider*> colliders_;  // registration order; null while a step is running
    std::vector<Cached> cache_;
    std::vector<uint32_t> changed_;  // indices of this step's moved or changed colliders
    struct SweepEntry {
        float minX;
        uint32_t index;  // into colliders_ and cache_
    };
    std::vector<SweepEntry> sweep_;  // by the left edge of the bounds
    std::vector<Pair> pairs_;           // sorted by key
    std::vector<Pair> next_;
    std::vector<Event> events_;
    size_t eventCursor_ = 0;
    bool stepping_ = false;
    bool holes_ = false;
    // A collider came or went since the last step: its pairs cannot be the last step's.
    bool listChanged_ = true;
    // Ends of pairs whose collider went away, delivered in order even when a handler
    // makes more colliders go away.
    struct PendingEnd {
        Ref<Collider> a, b;
        const Collider* mute;  // compared, never read
    };
    std::vector<PendingEnd> endQueue_;
    bool drainingEnds_ = false;
    uint32_t nextId_ = 1;
};

}  // namespace engine
