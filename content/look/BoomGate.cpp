#include "content/look/BoomGate.h"

#include "engine/core/scene.h"
#include "game/ambient/BarrierActivator.h"
#include "game/ambient/BarrierSwingTransition.h"

namespace content {

using Tallowin::BarrierTransitions::BarrierActivator;
using Tallowin::BarrierTransitions::BarrierSwingTransition;

void BoomGate::OnFirstFrame() {
    if (!trigger || !boom) return;
    rest_ = boom->node().LocalRotation();
    Arm();
}

void BoomGate::Arm() {
    auto& activator = trigger->Add<BarrierActivator>();
    auto& swing = object().Add<BarrierSwingTransition>();
    swing._transitionObject = boom;
    swing._axis = BarrierSwingTransition::RotationAxis::x;
    swing._angle = angle;
    swing._durationTo = durationUp;
    swing._pauseEnd = open;
    swing._durationFrom = durationDown;
    // Down it stays until the next car: the gate is re-armed before this rest ends.
    swing._pauseStart = 3600.0f;
    swing._useActivator = true;
    swing._activator = &activator;
    activator_ = &activator;
    swing_ = &swing;
    opened_ = activator.onTriggered.Subscribe([this] {
        ++openings_;
        Invoke([this] { Rearm(); }, durationUp + open + durationDown + 0.1f);
    });
}

void BoomGate::Rearm() {
    opened_ = {};
    if (activator_) scene().Destroy(*activator_);
    if (swing_) scene().Destroy(*swing_);
    // Even steps land the boom where it started, give or take rounding: set it exactly.
    if (boom) boom->node().SetLocalRotation(rest_);
    Arm();
}

}  // namespace content
