#pragma once
// The level light: flips between two world orientations each time a level is loaded or
// started, except in a bonus level, where it stays as it is.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

class LightRotator : public engine::Component {
public:
    // Two world orientations, as Euler angles in degrees.
    engine::Vec3 rot0;
    engine::Vec3 rot1;

    bool State() const { return state; }

private:
    bool state = false;
    // Held until destroyed: the subscriptions go with the light.
    engine::Subscription onStarted_;
    engine::Subscription onLoad_;

    void LightSwitch();

    void OnFirstFrame() override;
};
