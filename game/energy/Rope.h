#pragma once
// A hanging cable: an ordered chain of points moved by position-based (Verlet) dynamics,
// with inertia, damping, gravity and a fixed distance between neighbours. Locked points are
// pins that never move. Nothing else calls it; it runs on its own every frame.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class Point;

class Rope : public engine::Component {
public:
    // ---- Authored ---------------------------------------------------------------------------
    // The chain, first to last.
    std::vector<engine::Ref<Point>> points;
    // Constraint passes per simulation step (none when 0 or less).
    int NumIteraion = 1;
    // The segment length comes from RopeLenght (true) or from the end-to-end distance (false).
    bool FixedLenght = false;
    float RopeLenght = 1.0f;
    float LenghtRatio = 1.0f;
    // Damping, clamped to [0, 1] where used: 0 keeps all the inertia, 1 removes it.
    float Smooth = 0.0f;
    // The engine's global gravity instead of GravityScale. The rope turns it off when it
    // starts: it always falls by GravityScale.
    bool UseUniyGravity = false;
    engine::Vec3 GravityScale{0, -9.81f, 0};

    Point* First() const;
    Point* Last() const;
    engine::Vec3 Gravity() const;

    // The largest |segment - target| / target over the chain right now (0 for fewer than two
    // points): how far the cable is from its rest lengths.
    float Stretch() const;

private:
    bool CanSimulate = false;

    // A step works on a copy of the points' world positions and writes them (and the up axes
    // the passes turned) back once at its end: moving a node costs a matrix inverse, and the
    // passes move every point a dozen times a frame. Sized once, so a step allocates nothing.
    std::vector<engine::Vec3> positions_;
    std::vector<engine::Vec3> directions_;
    std::vector<uint8_t> turned_;
    // 1 for a locked point, 2 for a missing one (destroyed), read once a step.
    std::vector<uint8_t> pinned_;
    // Each point's node version after the last write: an unchanged node is still where the
    // copy says, so only points moved from outside (a pin someone carries) are read again.
    std::vector<uint32_t> versions_;

    // Target distance between neighbours, for a chain whose ends stand at `first` and `last`.
    // The divisor is the number of points, not segments.
    float Lenght(engine::Vec3 first, engine::Vec3 last) const;
    void Init();
    void Simulate();
    engine::Routine DelaySimulation();
    void ConstraintPass();
    void Load();
    void Store();

    void OnFirstFrame() override;
    void OnFrame() override;
};
