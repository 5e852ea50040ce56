#pragma once
// Scales every marked node (ScalingPath) of its object and its active children once, before
// the object's first frame. Added at run time right after an object is made (a new car on
// the charger, a car on a collection shelf); a scale written right after adding it is used.
#include "engine/core/component.h"

class ScaleChanger : public engine::Component {
public:
    float scale = 2.0f;

private:
    void OnFirstFrame() override;
};
