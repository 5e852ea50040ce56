#pragma once
// One line of the board: its seats in order, the athlete on each seat, the merge particle
// of each seat and the wire that carries the line's energy to the charger.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleEmitter;
}
class GeneratorSeat;
class MergedObj;
class EnergyLine;

class GeneratorPanel : public engine::Component {
public:
    std::vector<engine::Ref<GeneratorSeat>> Seats;
    // Indexed by seat number: the athlete on that seat, or null.
    std::vector<engine::Ref<MergedObj>> objs;
    // Indexed by seat number: plays when a merge lands on that seat.
    std::vector<engine::Ref<engine::ParticleEmitter>> particles;
    engine::Ref<EnergyLine> wire;

private:
    // objs always has one entry per seat, whatever the template authored.
    void OnCreate() override;
};
