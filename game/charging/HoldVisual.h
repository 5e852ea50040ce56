#pragma once
// A segmented indicator that fills over a given time: the first segment lights at once, the
// others one by one, and the indicator hides itself when the time is up. For authored
// bindings (a button held down, an animation event).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class HoldVisual : public engine::Component {
public:
    // In fill order.
    std::vector<engine::Ref<engine::SceneObject>> segments;

    // Shows the indicator (it hides itself after a fill) and fills it over `time` seconds.
    void StartHolding(float time);
    // Stops the fill and hides the indicator.
    void StopHolding();

private:
    engine::Routine Holding(float time);
    // The next fill starts empty.
    void OnDisabled() override;
};
