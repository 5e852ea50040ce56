#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <exception>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"

namespace engine {

namespace {
bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b) {
    return a.boundsMin.x < b.boundsMax.x && b.boundsMin.x < a.boundsMax.x && a.boundsMin.y < b.boundsMax.y &&
           b.boundsMin.y < a.boundsMax.y && a.boundsMin.z < b.boundsMax.z && b.boundsMin.z < a.boundsMax.z;
}

// A handler that throws is logged; the other handlers still hear about the contact.
template <class F>
void Guarded(F&& f) {
    GuardedCall(f, "unknown error in a contact handler");
}
}  // namespace

uint64_t PhysicsSystem::Key(const Collider& a, const Collider& b) {
    // The order of the arguments does not matter: ids 3 and 7 give (3 << 32) | 7 either way.
    // Sorting by key thus goes by the smaller id first, then the larger.
    uint64_t lo = std::min(a.physicsId_, b.physicsId_), hi = std::max(a.physicsId_, b.physicsId_);
    return (lo << 32) | hi;
}

// ---- Registration ---------------------------------------------------------------------------------
void PhysicsSystem::Register(Collider& c) {
    c.physicsId_ = nextId_++;
    colliders_.push_back(&c);
    listChanged_ = true;
}

void PhysicsSystem::Unregister(Collider& c, bool ownSideHears) {
    const Collider* mute = ownSideHears ? nullptr : &c;
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    listChanged_ = true;
    if (stepping_) {
        *it = nullptr;
        holes_ = true;
    } else {
        colliders_.erase(it);
    }

    // Events of this step not delivered yet: a pair that has not begun for its listeners
    // ends silently; a pair that was ending still ends, now.
    std::vector<uint64_t>* silent = nullptr;
    std::vector<uint64_t> silentKeys;
    for (size_t i = eventCursor_; i < events_.size(); ++i) {
        Event& e = events_[i];
        if (!e.a || (e.a != &c && e.b != &c)) continue;
        if (e.kind == EventKind::Begin) {
            silentKeys.push_back(Key(*e.a, *e.b));
            silent = &silentKeys;
        } else if (e.kind == EventKind::End) {
            endQueue_.push_back({Ref<Collider>(e.a), Ref<Collider>(e.b), mute});
        }
        e.a = e.b = nullptr;
    }
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        if (p.a != &c && p.b != &c) {
            ++i;
            continue;
        }
        bool quiet = silent && std::find(silent->begin(), silent->end(), p.key) != silent->end();
        if (!quiet) endQueue_.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), mute});
        pairs_.erase(pairs_.begin() + long(i));
    }
    c.physicsId_ = 0;
    DrainEnds();
}

void PhysicsSystem::DrainEnds() {
    if (drainingEnds_) return;  // the outer drain delivers what handlers add
    drainingEnds_ = true;
    for (size_t i = 0; i < endQueue_.size(); ++i) {
        // Handlers may disable more colliders and so grow the queue, which can move its storage.
        // Hence the copy and the loop by index.
        PendingEnd e = endQueue_[i];
        if (e.a && e.b) Deliver(EventKind::End, *e.a, *e.b, e.mute);
    }
    endQueue_.clear();
    drainingEnds_ = false;
}

// ---- Delivery --------------------------------------------------------------------------------------
void PhysicsSystem::Deliver(EventKind kind, Collider& a, Collider& b, const Collider* mute) {
    // A handler may destroy either collider, so the references are checked again before each
    // component. The components on the collider's own object are told, not those on a parent that
    // holds the body.
    Ref<Collider> ra(a), rb(b);
    auto sendTo = [&](Ref<Collider>& self, Ref<Collider>& other) {
        if (!self || !other || self.get() == mute) return;
        Ref<SceneObject> obj(&self->object());
        for (size_t i = 0; obj && other && i < obj->Components().size(); ++i) {
            Component* comp = obj->Components()[i].get();
            if (!comp->IsLive()) continue;
            Collider& o = *other;
            Guarded([&] {
                switch (kind) {
                    case EventKind::Begin: comp->OnContactBegin(o); break;
                    case EventKind::Stay: comp->OnContactStay(o); break;
                    case EventKind::End: comp->OnContactEnd(o); break;
                }
            });
        }
    };
    sendTo(ra, rb);
    sendTo(rb, ra);
}

// ---- The step ----------------------------------------------------------------------------------------
void PhysicsSystem::Step() {
    stepping_ = true;
    size_t n = colliders_.size();
    // While the same colliders take part, only those that moved or changed are compared
    // again; the pairs of the others stand as the last step found them. No change at all:
    // every pair stays.
    const bool sameList = !listChanged_ && cache_.size() == n;
    listChanged_ = false;
    cache_.resize(n);
    changed_.clear();
    for (size_t i = 0; i < n; ++i) {
        Collider* c = colliders_[i];
        c->stepIndex_ = uint32_t(i);
        Cached& k = cache_[i];
        const ColliderShape& shape = c->WorldShape();
        const Body* body = c->AttachedBody();
        if (sameList && k.builds == c->shapeBuilds_ && k.body == body && k.trigger == c->isTrigger) {
            k.changed = false;
            continue;
        }
        k = {shape, body, &c->object(), c->isTrigger, c->shapeBuilds_, true};
        changed_.push_back(uint32_t(i));
    }
    if (sameList && changed_.size() * 4 <= n) {
        FindPairsOfChanged();
    } else {
        FindAllPairs();
    }
    std::sort(next_.begin(), next_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });

    // Compare with the last step's pairs.
    events_.clear();
    size_t p = 0, q = 0;
    while (p < pairs_.size() || q < next_.size()) {
        if (q == next_.size() || (p < pairs_.size() && pairs_[p].key < next_[q].key)) {
            events_.push_back({EventKind::End, pairs_[p].a, pairs_[p].b});
            ++p;
        } else if (p == pairs_.size() || next_[q].key < pairs_[p].key) {
            events_.push_back({EventKind::Begin, next_[q].a, next_[q].b});
            ++q;
        } else {
            events_.push_back({EventKind::Stay, next_[q].a, next_[q].b});
            ++p;
            ++q;
        }
    }
    pairs_.swap(next_);
    DeliverEvents();
}

// Where the sweep along x meets a collider: the left edge of its bounds (a shape gone NaN last).
float PhysicsSystem::SweepX(const Cached& c) {
    const float x = c.shape.boundsMin.x;
    return std::isnan(x) ? std::numeric_limits<float>::infinity() : x;
}

// Whether two colliders are in contact, `a` the one the sweep meets first.
bool PhysicsSystem::Touch(const Cached& a, const Cached& b) {
    if (!a.trigger && !b.trigger) return false;
    if (a.object == b.object || (a.body && a.body == b.body)) return false;
    return BoundsOverlap(a.shape, b.shape) && ShapesOverlap(a.shape, b.shape);
}

void PhysicsSystem::AddPair(uint32_t i, uint32_t j) {
    Collider* first = colliders_[std::min(i, j)];
    Collider* second = colliders_[std::max(i, j)];
    next_.push_back({Key(*first, *second), first, second});
}

void PhysicsSystem::FindPairsOfChanged() {
    next_.clear();
    for (const Pair& p : pairs_)
        if (!cache_[p.a->stepIndex_].changed && !cache_[p.b->stepIndex_].changed) next_.push_back(p);
    // Each pair with a changed side once, its sides in the order the sweep would take them.
    for (uint32_t i : changed_) {
        for (uint32_t j = 0; j < uint32_t(cache_.size()); ++j) {
            if (j == i || (cache_[j].changed && j < i)) continue;
            const float xi = SweepX(cache_[i]), xj = SweepX(cache_[j]);
            const bool iFirst = xi != xj ? xi < xj : i < j;
            const Cached& a = cache_[iFirst ? i : j];
            const Cached& b = cache_[iFirst ? j : i];
            if (!(b.shape.boundsMin.x < a.shape.boundsMax.x)) continue;
            if (Touch(a, b)) AddPair(i, j);
        }
    }
}

void PhysicsSystem::FindAllPairs() {
    // Overlapping pairs. The colliders are swept along x, so only those whose x spans meet
    // are compared; then the pairs are sorted by key, the order the last step's are in.
    const size_t n = colliders_.size();
    sweep_.resize(n);
    for (size_t i = 0; i < n; ++i) sweep_[i] = {SweepX(cache_[i]), uint32_t(i)};
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepEntry& a, const SweepEntry& b) {
        return a.minX != b.minX ? a.minX < b.minX : a.index < b.index;
    });
    next_.clear();
    for (size_t s = 0; s < n; ++s) {
        const uint32_t i = sweep_[s].index;
        const Cached& a = cache_[i];
        for (size_t t = s + 1; t < n; ++t) {
            const uint32_t j = sweep_[t].index;
            const Cached& b = cache_[j];
            if (!(b.shape.boundsMin.x < a.shape.boundsMax.x)) break;  // and so for every later one
            if (Touch(a, b)) AddPair(i, j);
        }
    }
}

void PhysicsSystem::DeliverEvents() {
    // Handlers may switch colliders off; Unregister keeps the lists consistent as they do.
    for (eventCursor_ = 0; eventCursor_ < events_.size();) {
        Event e = events_[eventCursor_++];
        if (e.a) Deliver(e.kind, *e.a, *e.b);
    }
    events_.clear();
    eventCursor_ = 0;
    stepping_ = false;
    if (holes_) {
        std::erase(colliders_, nullptr);
        holes_ = false;
    }
}

// ---- Queries -------------------------------------------------------------------------------------------
std::optional<RaycastHit> PhysicsSystem::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) const {
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        if (!c || (!hitTriggers && c->isTrigger)) continue;
        float d;
        Vec3 normal;
        // The best distance so far becomes the limit, so farther colliders drop out early. At
        // equal distance the one registered first stays.
        if (!c->Raycast(ray, best ? best->distance : maxDistance, d, normal)) continue;
        if (best && d >= best->distance) continue;
        best = RaycastHit{c, d, ray.At(d), normal};
    }
    return best;
}

size_t PhysicsSystem::ColliderCount() const {
    return size_t(std::count_if(colliders_.begin(), colliders_.end(), [](Collider* c) { return c != nullptr; }));
}

bool PhysicsSystem::InContact(const Collider& a, const Collider& b) const {
    if (a.physicsId_ == 0 || b.physicsId_ == 0) return false;
    uint64_t k = Key(a, b);
    // Finds the first key not below k, so the key still has to be compared.
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k, [](const Pair& p, uint64_t key) { return p.key < key; });
    return it != pairs_.end() && it->key == k && (it->a == &a || it->b == &a);
}

}  // namespace engine
