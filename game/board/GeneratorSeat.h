#pragma once
// One seat of a line. Its scene object is the visible empty seat: hidden while an athlete
// sits on it, shown again when the athlete leaves.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class GeneratorPanel;

class GeneratorSeat : public engine::Component {
public:
    // The line on the seat's parent node, found at creation.
    engine::Ref<GeneratorPanel> parentPanel;
    // Number within the line; equals the seat's index in the line's Seats.
    int32_t SeatNum = 0;
    // The seat belongs to an unlocked line.
    bool isAvailable = false;
    // No athlete sits here.
    bool isEmpty = true;

private:
    void OnCreate() override;
};
