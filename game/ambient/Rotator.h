#pragma once
// Spins its object about the world axes, Speed degrees per second of game time.
#include "engine/core/component.h"
#include "engine/core/math.h"

class Rotator : public engine::Component {
public:
    // Degrees per second about the world x, y and z axes.
    engine::Vec3 Speed;

private:
    void OnFrame() override;
};
