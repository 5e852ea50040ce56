#pragma once
// A hanging cable: an ordered chain of points moved by position-based (Verlet) dynamics,
// with inertia, damping, gravity and a fixed distance between neighbours. Locked points are
// pins that never move. Nothing else calls it; it runs on its own every frame.
//
// A long frame (a slow phone, a busy tab) is cut into steps no longer than a sixtieth of a
// second, with the pins carried along in even parts, so the cable holds its length at any
// frame rate. A rope that has come to rest stops stepping until one of its points is moved
// from outside (a pin carried, the rope's parent moved).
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

    // At rest: no step runs until a point is moved from outside.
    bool Asleep() const { return asleep_; }
    // Counts the steps that moved the points, so a line drawn through them redraws on change.
    uint32_t Moves() const { return moves_; }

    // The longest step, and how many steps a frame may take (a frame longer than their
    // product takes longer steps rather than more of them).
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr int kMaxSteps = 20;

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
    // The pins where the last frame left them: a long frame's steps carry them from there.
    std::vector<engine::Vec3> pinsFrom_, pinsTo_;
    // The length of the last step: inertia is the last step's move, scaled to this step.
    float lastStep_ = 0;
    // Where the points stood when the current still spell began, and its length in steps.
    std::vector<engine::Vec3> restFrom_;
    int stillSteps_ = 0;
    bool asleep_ = false;
    uint32_t moves_ = 0;

    // Target distance between neighbours, for a chain whose ends stand at `first` and `last`.
    // The divisor is the number of points, not segments.
    float Lenght(engine::Vec3 first, engine::Vec3 last) const;
    void Init();
    void Simulate();
    // One step of `dt` seconds on the copy: inertia, damping, gravity, the constraint passes.
    void Step(float dt);
    // Counts `steps` more towards sleep if no point left the rest window; true once asleep.
    bool Resting(int steps);
    // True when a point's node changed since the rope last wrote it (or its pin flag did).
    bool MovedFromOutside() const;
    engine::Routine DelaySimulation();
    void ConstraintPass();
    void Load();
    void Store();

    void OnFirstFrame() override;
    void OnFrame() override;
};
