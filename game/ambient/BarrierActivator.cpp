/*
 * Turns physics contacts into a single onTriggered event, using a flag that the first player
 * contact clears.
 */
#include "game/ambient/BarrierActivator.h"

#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace Tallowin::BarrierTransitions {

void BarrierActivator::OnContactBegin(engine::Collider& other) {
    if (!_isActive) return;
    const engine::Body* body = other.AttachedBody();
    if (!body || !body->HasTag("Player")) return;
    if (onTriggered.HasListeners()) onTriggered.Invoke();
    // Spent even when nobody listens; while listeners run, IsActive() still returns true.
    _isActive = false;
}

}  // namespace Tallowin::BarrierTransitions
