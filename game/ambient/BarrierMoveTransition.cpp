/*
 * Runs an endless loop in which a tween's completion starts a pause routine and the end of the
 * pause starts the opposite tween.
 */
#include "game/ambient/BarrierMoveTransition.h"

#include "engine/tween/tween.h"

namespace Tallowin::BarrierTransitions {

void BarrierMoveTransition::OnFirstFrame() {
    // Read once: moving the point objects later does not shift the path.
    if (_leftPoint) _leftPosition = _leftPoint->node().Position();
    if (_rightPoint) _rightPosition = _rightPoint->node().Position();
    if (_activator && _useActivator)
        activation_ = _activator->onTriggered.Subscribe([this] { Launch(); });
    else
        Transition(_startOnLeftSide);
}

void BarrierMoveTransition::Transition(bool isLeftSide) {
    // The tween can outlast this component when it moves another object, so the callback checks a
    // Ref first.
    engine::Ref<BarrierMoveTransition> self(this);
    engine::Tweens::Move(Target(), isLeftSide ? _leftPosition : _rightPosition, _transitDuration)
        .SetEase(isLeftSide ? _easeToLeft : _easeToRight)
        .OnComplete([self, isLeftSide] {
            if (self) self->StartRoutine(self->TransitionPause(!isLeftSide));
        });
}

engine::Routine BarrierMoveTransition::TransitionPause(bool isLeftSide) {
    co_await engine::Wait(_pauseDuration);
    Transition(isLeftSide);
}

}  // namespace Tallowin::BarrierTransitions
