#pragma once
// A trigger zone that starts barrier transitions: it fires once, at the first contact with
// a collider whose attached body is tagged "Player", and never re-arms.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Collider;
}

namespace Tallowin::BarrierTransitions {

class BarrierActivator : public engine::Component {
public:
    engine::Event<> onTriggered;

    bool IsActive() const { return _isActive; }

private:
    bool _isActive = true;

    void OnContactBegin(engine::Collider& other) override;
};

}  // namespace Tallowin::BarrierTransitions
