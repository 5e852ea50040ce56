/*
 * Each run of the routine starts one tween, out or back, waits for its duration and rest, then
 * starts the next run the other way.
 */
#include "game/ambient/BarrierSwingTransition.h"

#include "engine/tween/tween.h"

namespace Tallowin::BarrierTransitions {

void BarrierSwingTransition::OnFirstFrame() {
    _startRotation = Target().LocalRotation();
    if (_activator && _useActivator)
        activation_ = _activator->onTriggered.Subscribe([this] { Launch(); });
    else
        Launch();
}

engine::Routine BarrierSwingTransition::Swing() {
    const bool out = _moveTo;
    const float duration = out ? _durationTo : _durationFrom;
    const engine::Ease ease = out ? _easeTo : _easeFrom;
    const float pause = out ? _pauseEnd : _pauseStart;

    // Degrees per physics step: 90 degrees over 1 s with, say, a 0.02 s step gives 1.8, so about
    // 50 steps cover the angle. A zero duration gives no turn.
    const float stepAngle = duration > 0 ? _angle / duration * time().fixedDeltaTime : 0.0f;
    engine::Quat step = engine::Quat::Euler(AxisVector(int(_axis)) * stepAngle);
    if (!out) step = step.Conjugate();

    dummy_ = 0;
    engine::Node* target = &Target();
    // The raw node pointer is used only while this Ref shows that its object still exists.
    engine::Ref<engine::SceneObject> targetObject(&target->object());
    engine::Tweens::To(
        *this, [this] { return dummy_; },
        [this, target, targetObject, step](float v) {
            dummy_ = v;
            if (targetObject) target->SetLocalRotation(target->LocalRotation() * step);
        },
        1.0f, duration)
        .SetUpdate(engine::TweenUpdate::Physics)
        .SetEase(ease);

    _moveTo = !_moveTo;
    co_await engine::Wait(duration + pause);
    StartRoutine(Swing());
}

}  // namespace Tallowin::BarrierTransitions
