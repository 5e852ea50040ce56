#pragma once
// The energy pulses in flight, held as data: one loop over them all moves every sphere a
// step each frame, right after the frame's routines, in the order the pulses set off (a
// pulse handed over to the main wire goes to the back). A pulse started this frame has made
// its first step already and waits for the next. Moving them one by one in that order adds
// their energy to the charger in the same order each time, so the sum comes out the same.
//
// The pulse keeps where its sphere is. A sphere is only ever seen (it has no collider), so
// in a scene nothing draws its node is written only where someone else takes over: at the
// route's end and when its wire goes down.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class SceneObject;
}
class WireCreate;

class PulseRunner : public engine::SceneSystem {
public:
    // Two route points this close are the same point.
    static constexpr float kArriveDistance = 1e-5f;

    struct Pulse {
        engine::Ref<engine::SceneObject> sphere;
        engine::Node* node = nullptr;  // the sphere's, while it lives
        WireCreate* wire = nullptr;    // the wire it travels; null once that wire went down
        engine::Vec3 at;               // the sphere's place on the wire (its node's local position)
        engine::Vec3 target;           // the route point it is heading for
        int32_t route = 0;             // the wire's route it takes
        size_t point = 0;              // the route point the segment starts from
        double energy = 0;             // what it delivers at the charger
        int64_t steppedIn = 0;         // the frame of its last step

        // Moves the sphere `length` towards its target, never past it; false when it is
        // on the target already. `drawn`: its node follows at once.
        bool StepTowards(float length, bool drawn) {
            if ((at - target).SqrLength() < kArriveDistance * kArriveDistance) return false;
            at = engine::MoveTowards(at, target, length);
            if (drawn) node->SetLocalPosition(at);
            return true;
        }
        // Puts the sphere on a point of the wire.
        void Place(engine::Vec3 point, bool drawn) {
            at = point;
            if (drawn) node->SetLocalPosition(at);
        }
    };

    explicit PulseRunner(engine::Scene& scene) : scene_(scene) {}
    static PulseRunner& Of(engine::Scene& scene) { return scene.System<PulseRunner>(); }

    void Add(Pulse pulse);
    // A wire that goes down (disabled, hidden, destroyed) ends its pulses where they are.
    void Drop(const WireCreate& wire);
    size_t Count() const;

    void OnFrameEnd() override;
    int Order() const override { return -1000; }  // where the routines ran: before the frame's tweens

private:
    engine::Scene& scene_;
    std::vector<Pulse> pulses_;
    std::vector<Pulse> added_;  // set off while the loop runs: they join at its end
    bool running_ = false;
};
