/*
 * Places the hand on the pointer every frame and turns presses and releases into the shared dip
 * and lift, using two flags to keep them in order.
 */
#include "game/ui/FloatingHand.h"

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "game/ui/HandPress.h"

void FloatingHand::OnFirstFrame() { _rt = Get<engine::RectNode>(); }

void FloatingHand::OnEnabled() { scene().System<engine::InputSystem>().SetCursorVisible(false); }

void FloatingHand::OnDisabled() { scene().System<engine::InputSystem>().SetCursorVisible(true); }

void FloatingHand::OnFrame() {
    if (!_rt) return;
    const engine::InputSystem& input = scene().System<engine::InputSystem>();
    const engine::Vec2 p = input.PointerPosition();
    // Under a canvas, world positions are screen pixels.
    node().SetPosition({p.x, p.y, node().Position().z});
    if (input.PointerDown() && !_animatingIn) {
        _animatingIn = true;
        hand_press::PressIn(*_rt).OnComplete([this] { _animatingIn = false; });
    }
    // A tap released after 0.04 s finds the 0.1 s dip still running: the flag stays set, and the
    // first frame after the dip completes plays the release.
    if (input.PointerUp())
        _shouldAnimateOut = true;
    else if (!_shouldAnimateOut)
        return;
    if (_animatingIn) return;
    _shouldAnimateOut = false;
    hand_press::Release(*_rt);
}
