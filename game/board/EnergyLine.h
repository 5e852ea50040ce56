#pragma once
// What the board sends its athletes' energy down: a line that carries a pulse from a seat.
// The wires of energy are such lines; they stand above the board, so a line of seats holds
// its wire by this face and the board never needs to know how a wire works.
#include <cstdint>

#include "engine/core/component.h"

namespace engine {
class SceneObject;
}

class EnergyLine : public engine::Component {
public:
    // Starts a pulse: `obj` is the sphere to move (null: one from the pool), `num` the route
    // position it starts at, `seatNum` the route, `energyPerSecond` the energy it delivers.
    // Its first step runs at once.
    virtual void ImpulseLine(engine::SceneObject* obj, int32_t num, int32_t seatNum, double energyPerSecond) = 0;
};
