/*
 * Ties the panel's show and hide to one reset, HideButton, and each button to its step. The switch
 * press builds a grow sequence that, on completion, gives way to an endless pulse in the same
 * _buttonAnim handle. The finish press resets the strip and, after a delay, hands NextLevelStep to
 * the covering transition.
 */
#include "game/ui/HUDPanel.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/ui/LevelSteps.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/Panel.h"

namespace {
void SetScale(engine::Button* b, float s) {
    if (b) b->node().SetLocalScale({s, s, s});
}
void SetClickable(engine::Button* b, bool on) {
    if (b) b->interactable = on;
}
}  // namespace

void HUDPanel::OnCreate() {
    _panel = Get<TW::UI::Main::Panel>();
    if (_panel) {
        showHandler = _panel->onPanelShow.Subscribe([this] { HideButton(); });
        hideHandler = _panel->onPanelHide.Subscribe([this] { HideButton(); });
    }
    if (_switchButon) switchClick = _switchButon->onClick.Subscribe([this] { OnSwitchButtomClick(); });
    if (_finishButton) finishClick = _finishButton->onClick.Subscribe([this] { OnFinishButtomClick(); });
    HideButton();
}

void HUDPanel::HideButton() {
    SetClickable(_switchButon.get(), false);
    SetClickable(_finishButton.get(), false);
    // Killed before the scales are written, since a running sequence would overwrite them on its
    // next step.
    _buttonAnim.Kill();
    SetScale(_switchButon.get(), 1);
    SetScale(_finishButton.get(), 1);
}

void HUDPanel::OnSwitchButtomClick() {
    SetClickable(_switchButon.get(), false);
    SetClickable(_finishButton.get(), true);
    _buttonAnim.Kill();
    SetScale(_switchButon.get(), 1);
    _buttonAnim = engine::Tweens::NewSequence(scene()).SetTarget(*this);
    if (!_finishButton) return;
    // Set now because the grow tween waits 2 s; until then the button would stand at full size.
    SetScale(_finishButton.get(), 0);
    // The callback runs 2.5 s later, when the button may be gone, so it keeps a Ref it can test.
    engine::Ref<engine::Button> finish = _finishButton;
    _buttonAnim.AppendInterval(kGrowDelay)
        .Append(engine::Tweens::Scale(finish->node(), 1.0f, kGrowTime).SetEase(engine::Ease::OutCubic))
        .OnComplete([this, finish] {
            _buttonAnim.Kill();
            if (!finish) return;
            // Looping -1 times never completes, so this runs until a Kill. One cycle, 1 to 0.8 and
            // back, takes 1.2 s.
            _buttonAnim =
                engine::Tweens::NewSequence(scene())
                    .SetTarget(*this)
                    .Append(engine::Tweens::Scale(finish->node(), 0.8f, kPulseTime).SetEase(engine::Ease::InOutCubic))
                    .SetLoops(-1, engine::LoopType::Yoyo);
        });
}

void HUDPanel::OnFinishButtomClick() {
    HideButton();
    // This wait is not kept in _buttonAnim, so a HideButton call during the 0.75 s does not cancel
    // it.
    engine::Tweens::Interval(scene(), kFinishDelay).SetTarget(*this).OnComplete([] {
        if (LevelTransitionEffect* effect = LevelTransitionEffect::Default())
            effect->DoTransition(TW::UI::Main::NextLevelStep);
    });
}

void HUDPanel::ForceFinishVacuum() {
    engine::Tweens::Interval(scene(), 0.5f).SetTarget(*this).OnComplete([this] { OnFinishButtomClick(); });
}
