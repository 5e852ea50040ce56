#pragma once
// A hanging cable: an ordered chain of points moved by position-based (Verlet) dynamics,
// with inertia, damping, gravity and a fixed distance between neighbours. Locked points are
// pins that never move. Nothing else calls it; it runs on its own every frame.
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

    // Target distance between neighbours. The divisor is the number of points, not segments.
    float Lenght() const;
    void Init();
    void Simulate();
    engine::Routine DelaySimulation();
    void ConstraintPass();

    void OnFirstFrame() override;
    void OnFrame() override;
};
