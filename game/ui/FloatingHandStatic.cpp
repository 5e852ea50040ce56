/*
 * Chains each step on the last one's completion, so a tap repeats about every 0.1 + 0.15 + 0.5 =
 * 0.75 s.
 */
#include "game/ui/FloatingHandStatic.h"

#include "game/ui/HandPress.h"

void FloatingHandStatic::OnFirstFrame() {
    _rt = Get<engine::RectNode>();
    Anim();
}

void FloatingHandStatic::Anim() {
    if (!_rt) return;
    hand_press::PressIn(*_rt).OnComplete([this] {
        if (!_rt) return;
        hand_press::Release(*_rt).OnComplete([this] { Invoke([this] { Anim(); }, 0.5f); });
    });
}
