/*
 * Applies one fixed turn per physics step, scaled by a current speed that launching sets and
 * stopping tweens down. While an activator is awaited that speed is 0, so the steps turn nothing.
 */
#include "game/ambient/BarrierRotateTransition.h"

#include "engine/tween/tween.h"

namespace Tallowin::BarrierTransitions {

void BarrierRotateTransition::OnFirstFrame() {
    startRotation_ = Target().LocalRotation();
    if (_activator && _useActivator)
        activation_ = _activator->onTriggered.Subscribe([this] { Launch(); });
    else
        _curentSpeed = _speed;
}

void BarrierRotateTransition::OnPhysicsStep() {
    const float sign = _direction == RotationDirection::Inverse ? -1.0f : 1.0f;
    engine::Node& target = Target();
    // Multiplying on the right turns about the target's own axis; speed 3 with Inverse gives -3
    // degrees per step.
    target.SetLocalRotation(target.LocalRotation() * engine::Quat::Euler(AxisVector(int(_axis)) * (sign * _curentSpeed)));
}

void BarrierRotateTransition::Stop() {
    if (_stoped) return;
    _stoped = true;
    engine::Tweens::To(*this, [this] { return _curentSpeed; }, [this](float v) { _curentSpeed = v; }, 0.0f, 1.0f);
}

}  // namespace Tallowin::BarrierTransitions
