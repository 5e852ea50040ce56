/*
 * Runs a panel's show and hide cycle as a phase, two events and two tweens. Either call first
 * kills the running tweens, then sets the phase and raises its event, and only then starts the new
 * fade. The fade's completion callback moves the phase to its resting value, and after a hide also
 * deactivates the object.
 */
#include "game/ui/Panel.h"

#include "engine/core/node.h"
#include "engine/core/scene_object.h"

namespace TW::UI::Main {

namespace {
// A missing group reads as fully opaque, and FadeGroup's setter then writes nothing, so the tween
// only times the completion callback.
float GroupAlpha(const engine::Ref<engine::UiGroup>& g) { return g ? g->alpha : 1.0f; }
}  // namespace

std::string_view Panel::PhaseName(Phase p) {
    switch (p) {
        case Phase::Hidden: return "hidden";
        case Phase::Showing: return "showing";
        case Phase::Shown: return "shown";
        case Phase::Hiding: return "hiding";
    }
    return "hidden";
}

void Panel::OnCreate() { _group = Get<engine::UiGroup>(); }

void Panel::OnFirstFrame() {
    object().SetActive(!_hideOnStart);
    if (_group) {
        _group->blocksRaycasts = !_hideOnStart;
        _group->alpha = _hideOnStart ? 0.0f : 1.0f;
    }
    phase_ = _hideOnStart ? Phase::Hidden : Phase::Shown;
    if (!_hideOnStart) onPanelShow.Invoke();
}

void Panel::StopFade() {
    scaleTween_.Kill();
    fadeTween_.Kill();
}

void Panel::ShowPanel() {
    StopFade();
    object().SetActive(true);
    // The object is active and the phase already Showing when listeners run, so they see the new
    // state.
    phase_ = Phase::Showing;
    onPanelShow.Invoke();
    if (_group) {
        _group->alpha = 0;
        _group->blocksRaycasts = true;
    }
    scaleTween_ = engine::Tweens::Scale(node(), 1.0f, _animDuration);
    fadeTween_ = FadeGroup(1.0f).OnComplete([this] { phase_ = Phase::Shown; });
}

// The group's alpha to `to` over the panel's animation time (the group may be gone by then).
engine::Tween Panel::FadeGroup(float to) {
    engine::Ref<engine::UiGroup> group = _group;
    return engine::Tweens::To(
        *this, [group] { return GroupAlpha(group); },
        [group](float a) {
            if (group) group->alpha = a;
        },
        to, _animDuration);
}

void Panel::HidePanel() {
    StopFade();
    phase_ = Phase::Hiding;
    onPanelHide.Invoke();
    // A show cut short leaves the scale partway, because StopFade killed its tween; the hide fades
    // at full size.
    node().SetLocalScale({1, 1, 1});
    engine::Ref<engine::UiGroup> group = _group;
    if (group) {
        group->blocksRaycasts = false;
        group->alpha = 1;
    }
    fadeTween_ = FadeGroup(0.0f).OnComplete([this] {
        phase_ = Phase::Hidden;
        object().SetActive(false);
    });
}

}  // namespace TW::UI::Main
