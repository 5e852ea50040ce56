#pragma once
// One wire: a branch wire per line of seats, and the main wire that leads to the charger.
// Before the first frame it lays a cylinder along every segment of its authored polyline and
// builds its routes from the route tables. Pulses are spheres from the pool that slide from
// point to point of a route; a branch wire hands each one over to the main wire, and the
// main wire adds the pulse's energy to the charger when the sphere reaches its last point.
// The pulses in flight are moved by the scene's PulseRunner, a step a frame.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/board/EnergyLine.h"
#include "game/energy/PulseRunner.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine
class PoolContainer;
class Charger;

class WireCreate : public EnergyLine {
public:
    // Thickness of the segment cylinders.
    float cylinderRadius = 0.07f;
    // Template of a segment: a cylinder 2 units long along its up axis, 1 unit across.
    std::string Cylinder;
    // The authored polyline (points in this wire's local space; world points are converted).
    engine::Ref<engine::LineRenderer> lineRenderer;
    // The polyline's points, read before the first frame.
    std::vector<engine::Vec3> positions;
    // Routes of this wire: one per seat on a branch wire, one on the main wire.
    std::vector<std::vector<int32_t>> posesLine;
    bool isMainLine = false;
    // Branch wires: the main wire pulses are handed to, and the main point they join at.
    engine::Ref<WireCreate> MainLine;
    int32_t LineNum = 0;
    engine::Ref<PoolContainer> poolContainer;
    engine::Ref<Charger> charger;

    // Speed factor of pulses; a pulse covers twice this many local units per second.
    float speed() const;
    // How far a pulse goes in a frame of `deltaTime` seconds.
    static float StepLength(float deltaTime);

    // Starts a pulse on this wire: `obj` is the sphere to move (null: one from the pool),
    // `num` the route position it starts at, `seatNum` the route, `energyPerSecond` the
    // energy it delivers. Its first step runs at once.
    void ImpulseLine(engine::SceneObject* obj, int32_t num, int32_t seatNum, double energyPerSecond) override;

    // Two route points this close are the same point.
    static constexpr float kArriveDistance = PulseRunner::kArriveDistance;
    // Added to the length of the second segment's cylinder, as the wires were always drawn.
    static constexpr float kSecondSegmentExtra = 0.0345f;

    // One frame of a pulse on this wire: the sphere steps `length` towards the route's next
    // point (never past it: it stops on every point) and, at the route's end, is delivered
    // or handed over. False once the pulse is over.
    bool Travel(PulseRunner::Pulse& pulse, float length);

private:
    void OnFirstFrame() override;
    void OnDisabled() override;

    void CreateCylinders();
    void BuildRoutes();
    void Arrive(engine::SceneObject& sphere, double energyPerSecond);
};
