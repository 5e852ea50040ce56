#pragma once
// Slides an obstacle between two points forever: move, pause, move back, pause. Starts before
// the first frame, or when its activator fires.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "game/ambient/BarrierTarget.h"

namespace Tallowin::BarrierTransitions {

class BarrierMoveTransition : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------
    engine::Ref<engine::SceneObject> _transitionObject;
    // The first move goes to the left point.
    bool _startOnLeftSide = false;
    float _transitDuration = 1.0f;
    float _pauseDuration = 1.0f;
    engine::Ref<engine::SceneObject> _leftPoint;
    engine::Ref<engine::SceneObject> _rightPoint;
    bool _useActivator = false;
    engine::Ref<BarrierActivator> _activator;
    engine::Ease _easeToLeft = engine::Ease::OutBack;
    engine::Ease _easeToRight = engine::Ease::OutBack;

    void Launch() { Transition(_startOnLeftSide); }
    // Ends a pause in progress (a move in progress still finishes and starts the next pause).
    void Stop() { StopRoutines(); }

    engine::Node& Target() { return TargetOf(_transitionObject, *this); }

private:
    engine::Vec3 _leftPosition;
    engine::Vec3 _rightPosition;
    // Held until destroyed: the activator may outlive the transition.
    engine::Subscription activation_;

    void Transition(bool isLeftSide);
    engine::Routine TransitionPause(bool isLeftSide);

    void OnFirstFrame() override;
    void OnDestroyed() override { activation_ = {}; }
};

}  // namespace Tallowin::BarrierTransitions
