#pragma once
// Breathes its object: grows to 1.2 times over three seconds and back, endlessly.
#include "engine/core/component.h"

class PulseAnim : public engine::Component {
private:
    void OnFirstFrame() override;
};
