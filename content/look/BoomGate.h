#pragma once
// The station's exit gate: a boom that swings up when a leaving car reaches its trigger and
// comes down behind it. A barrier activator fires only once, so after each opening the gate
// takes a fresh activator and swing, ready for the next car.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Tallowin::BarrierTransitions {
class BarrierActivator;
class BarrierSwingTransition;
}  // namespace Tallowin::BarrierTransitions

namespace content {

class BoomGate : public engine::Component {
public:
    // The trigger zone the cars drive through, and the boom's pivot.
    engine::Ref<engine::SceneObject> trigger;
    engine::Ref<engine::SceneObject> boom;
    // Degrees the boom turns about its local x axis to open (the sign picks the way).
    float angle = 80.0f;
    float durationUp = 0.3f;
    float open = 1.2f;
    float durationDown = 0.7f;

    // Cars the gate has opened for.
    int Openings() const { return openings_; }

private:
    engine::Ref<Tallowin::BarrierTransitions::BarrierActivator> activator_;
    engine::Ref<Tallowin::BarrierTransitions::BarrierSwingTransition> swing_;
    engine::Subscription opened_;
    engine::Quat rest_;
    int openings_ = 0;

    // A fresh activator on the trigger and a fresh swing on the boom.
    void Arm();
    void Rearm();

    void OnFirstFrame() override;
};

}  // namespace content
