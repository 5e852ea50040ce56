#pragma once
// A flying coin's amount reads while it rises and goes before it reaches the balance, which
// rolls as the coins land: as the label comes near the element it must keep clear of it
// fades with the gap left between them, gone by the time they would touch, and it stays gone
// for the rest of the flight; a badge taken for a new flight shows its label again.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class UiGroup;
}

namespace content {

class KeepClear : public engine::Component {
public:
    // The element not to cover, and the fading group on the label.
    engine::Ref<engine::SceneObject> of;
    engine::Ref<engine::UiGroup> label;
    // The gap at which the fade begins, in heights of the label.
    float margin = 0.8f;

private:
    void OnEnabled() override;
    void OnLateFrame() override;
};

}  // namespace content
