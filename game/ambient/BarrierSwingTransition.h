#pragma once
// Swings an obstacle out by an angle about one local axis and back, resting at each end,
// forever; from the start or from its activator. Every physics step of a swing turns it by
// the same step, so it covers the angle at an even rate whatever the ease.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "game/ambient/BarrierTarget.h"

namespace Tallowin::BarrierTransitions {

class BarrierSwingTransition : public engine::Component {
public:
    enum class RotationAxis { y = 0, x = 1, z = 2 };

    // ---- Authored ------------------------------------------------------------------------
    engine::Ref<engine::SceneObject> _transitionObject;
    RotationAxis _axis = RotationAxis::y;
    // Degrees.
    float _angle = 90.0f;
    float _durationTo = 1.0f;
    float _durationFrom = 1.0f;
    // Rest after the swing back, and after the swing out.
    float _pauseStart = 1.0f;
    float _pauseEnd = 1.0f;
    bool _useActivator = false;
    engine::Ref<BarrierActivator> _activator;
    engine::Ease _easeTo = engine::Ease::Linear;
    engine::Ease _easeFrom = engine::Ease::Linear;

    void Launch() { StartRoutine(Swing()); }

    engine::Node& Target() { return TargetOf(_transitionObject, *this); }
    // The target's local rotation before the first frame.
    engine::Quat StartRotation() const { return _startRotation; }

private:
    // The next swing goes out (true) or back (false).
    bool _moveTo = true;
    // Kept as the engine's rotation rather than Euler angles; nothing steers by it.
    engine::Quat _startRotation;
    // What the swing's tween drives; its eased value is never used.
    float dummy_ = 0;
    // Held until destroyed: the activator may outlive the transition.
    engine::Subscription activation_;

    engine::Routine Swing();

    void OnFirstFrame() override;
    void OnDestroyed() override { activation_ = {}; }
};

}  // namespace Tallowin::BarrierTransitions
