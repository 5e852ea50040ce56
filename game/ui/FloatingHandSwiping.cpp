/*
 * Splits the swipe in two: Anim's tweens move _position and raise a flag at each end, while
 * OnFrame places the hand and turns those flags into presses, lifts and fades. Each leg lasts a
 * second and starts from the other's completion, so a full cycle takes about two.
 */
#include "game/ui/FloatingHandSwiping.h"

#include "engine/tween/tween.h"
#include "game/ui/HandPress.h"

namespace {
constexpr float kSwipeFrom = 200;
constexpr float kSwipeTo = -200;
constexpr float kFadeTime = 0.1f;
}  // namespace

void FloatingHandSwiping::OnFirstFrame() {
    _rt = Get<engine::RectNode>();
    _group = Get<engine::UiGroup>();
    _position = kSwipeFrom;
    Anim();
}

void FloatingHandSwiping::Anim() {
    _pressedIn = true;
    auto get = [this] { return _position; };
    auto set = [this](float x) { _position = x; };
    engine::Tweens::To(*this, get, set, kSwipeTo, 1.0f)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete([this, get, set] {
            _released = true;
            engine::Tweens::To(*this, get, set, kSwipeFrom, 1.0f)
                .SetEase(engine::Ease::InOutCubic)
                .OnComplete([this] { Anim(); });
        });
}

void FloatingHandSwiping::OnFrame() {
    if (!_rt) return;
    // Writes y as 0 every frame, so an authored vertical offset belongs on the parent.
    _rt->SetAnchoredPosition({_position, 0});
    auto fade = [this](float alpha) {
        if (!_group) return;
        engine::UiGroup* g = _group.get();
        engine::Tweens::To(
            *g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, kFadeTime)
            .SetEase(engine::Ease::InOutBounce);
    };
    // Cleared on reading, so one pass of Anim gives one press although this runs every frame.
    if (_pressedIn) {
        _pressedIn = false;
        if (!_animatingIn) {
            _animatingIn = true;
            fade(1);
            hand_press::PressIn(*_rt).OnComplete([this] { _animatingIn = false; });
        }
    }
    if (_released) {
        _released = false;
        _shouldAnimateOut = true;
    } else if (!_shouldAnimateOut) {
        return;
    }
    // _shouldAnimateOut stays set while the press runs, which postpones the lift instead of losing
    // it.
    if (_animatingIn) return;
    _shouldAnimateOut = false;
    fade(0);
    hand_press::Release(*_rt);
}
