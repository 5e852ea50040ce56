#pragma once
// On a location's root: gives the camera's background and the sun the location's palette
// while the location is up, so that a new location is felt at once (the sky comes with the
// location's entry in the level manager).
#include "engine/core/component.h"

namespace content {
namespace look {
struct LocationPalette;
}

class LocationSky : public engine::Component {
public:
    const look::LocationPalette* palette = nullptr;

private:
    void OnEnabled() override;
};

}  // namespace content
