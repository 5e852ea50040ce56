#pragma once
// The reveal of a new car as the charging station sees it: the station hands it each full
// car of a level not seen before, stands still while its claim panel is up, and has it close
// the iris on the way to the next location after a location's last car. The collection's
// NewCar is the reveal; it stands above the station, which knows it only by this face.
#include <cstdint>

#include "engine/core/component.h"

class CarReveal : public engine::Component {
public:
    // The claim panel is up: the station waits.
    virtual bool ClaimPanelUp() const = 0;
    // The completed car was the first of its car level.
    virtual void ShowClaimPanel(int32_t CarLevel) = 0;
    // The last car of a location has left: the iris closes on the way to the next one.
    virtual void CloseForNewLocation() = 0;
};
