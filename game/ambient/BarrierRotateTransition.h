#pragma once
// Spins an obstacle about one of its local axes by a fixed number of degrees per physics
// step, from the start or from its activator; Stop slows it to a halt over a second.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ambient/BarrierTarget.h"

namespace Tallowin::BarrierTransitions {

class BarrierRotateTransition : public engine::Component {
public:
    enum class RotationAxis { y = 0, x = 1, z = 2 };
    enum class RotationDirection { Normal = 0, Inverse = 1 };

    // ---- Authored ------------------------------------------------------------------------
    engine::Ref<engine::SceneObject> _transitionObject;
    // Degrees per physics step.
    float _speed = 1.0f;
    RotationDirection _direction = RotationDirection::Normal;
    RotationAxis _axis = RotationAxis::y;
    bool _useActivator = false;
    engine::Ref<BarrierActivator> _activator;

    void Launch() { _curentSpeed = _speed; }
    // Slows the spin to 0 over one second; a second call changes nothing.
    void Stop();

    float CurrentSpeed() const { return _curentSpeed; }
    engine::Node& Target() { return TargetOf(_transitionObject, *this); }
    // The target's local rotation before the first frame (how far it has turned since).
    engine::Quat StartRotation() const { return startRotation_; }

private:
    bool _stoped = false;
    float _curentSpeed = 0;
    engine::Quat startRotation_;
    // Held until destroyed: the activator may outlive the transition.
    engine::Subscription activation_;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDestroyed() override { activation_ = {}; }
};

}  // namespace Tallowin::BarrierTransitions
