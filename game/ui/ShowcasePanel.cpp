/*
 * Replays the end-of-level reveal whenever its panel shows and puts it away when the panel hides.
 * OnCreate connects both events; the show handler calls HideButtons, then Showcase, which resets
 * the graphics and builds one sequence whose completion calls ShowButton. Most pieces are hidden
 * by zero scale or a clear colour rather than switched off, so tweens can bring them back. The
 * tween handles are members, so that the next run can kill the previous one.
 */
#include "game/ui/ShowcasePanel.h"

#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_text.h"
#include "game/ui/LevelSteps.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/Panel.h"

namespace {
void SetScale(engine::Node& n, float s) { n.SetLocalScale({s, s, s}); }
}  // namespace

void ShowcasePanel::OnCreate() {
    _panel = Get<TW::UI::Main::Panel>();
    if (_panel) {
        // HideButtons has to come with Showcase, which leaves the buttons alone: a next button
        // shown by an earlier run would otherwise stay clickable during the new reveal.
        showHandler = _panel->onPanelShow.Subscribe([this] {
            HideButtons();
            Showcase();
        });
        hideHandler = _panel->onPanelHide.Subscribe([this] { OnHide(); });
    }
    if (_nextButton) nextClick = _nextButton->onClick.Subscribe([this] { OnNextButtonClick(); });
}

void ShowcasePanel::OnHide() {
    if (_showcase) SetScale(_showcase->node(), 0);
    StopTitlePulse();
    HideButtons();
}

void ShowcasePanel::StopTitlePulse() { titlePulse.Kill(); }

void ShowcasePanel::HideButtons() {
    for (engine::Button* b : {_nextButton.get(), _bonusButton.get()})
        if (b) SetScale(b->node(), 0);
    // The skip button only loses its clicks here; its scale is left as it was.
    for (engine::Button* b : {_nextButton.get(), _bonusButton.get(), _skipButton.get()})
        if (b) b->interactable = false;
    if (_noThanksButton) _noThanksButton->color = engine::Color(0, 0, 0, 0);
}

void ShowcasePanel::SetModel() {
    if (_unknow) _unknow->object().SetActive(false);
    if (_showcase) _showcase->object().SetActive(true);
}

void ShowcasePanel::SetBonusModel() { SetModel(); }

void ShowcasePanel::Showcase() {
    if (objectHolder) {
        // The walk uses its own list of children, so destroying them cannot disturb the iteration.
        const std::vector<engine::Node*> children = objectHolder->node().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) scene().Destroy((*it)->object());
    }
    if (isForBonus)
        SetBonusModel();
    else
        SetModel();

    // Back to the starting values: after an earlier show these sit at their end values, and the
    // tweens below would have nothing to animate.
    if (_shineEffect) _shineEffect->color = engine::Color(0, 0, 0, 0);
    if (_continueText) _continueText->color = engine::Color(0, 0, 0, 0);
    if (_titel) SetScale(_titel->node(), 0);
    if (_showcase) SetScale(_showcase->node(), 0);

    _shineEffectTween.Kill();
    if (_shineEffect) _shineEffectTween = engine::Tweens::ColorTo(*_shineEffect, engine::Color(1, 1, 1, 0.2f), 0.5f);

    StopTitlePulse();
    // A sequence left from an earlier show would go on scaling the same title and picture.
    _animTween.Kill();
    _animTween = engine::Tweens::NewSequence(scene()).SetTarget(*this);
    // The steps run one after another, and an absent graphic takes its time out. With an
    // AnimDuration of 0.5 the title runs from 0.5 to 1.5, the picture to 3.5, and then the button
    // shows; without a title the picture starts at 0.5 and the button shows at 2.5.
    _animTween.AppendInterval(_panel ? _panel->AnimDuration() : 0.0f);
    if (_titel) {
        engine::Ref<engine::UiText> title = _titel;
        _animTween.Append(engine::Tweens::Scale(_titel->node(), 1.0f, 1.0f)
                              .SetEase(engine::Ease::OutElastic)
                              .OnComplete([this, title] {
                                  if (!title) return;
                                  // Loops without end, so it stops only when killed through
                                  // titlePulse.
                                  titlePulse = engine::Tweens::Scale(title->node(), 1.2f, 3.0f)
                                                   .SetEase(engine::Ease::InOutQuad)
                                                   .SetLoops(-1, engine::LoopType::Yoyo);
                              }));
    }
    if (_showcase)
        _animTween.Append(engine::Tweens::Scale(_showcase->node(), 1.0f, 2.0f).SetEase(engine::Ease::OutElastic));
    _animTween.OnComplete([this] { ShowButton(); });
}

void ShowcasePanel::ShowButton() {
    if (_nextButton) {
        _nextButton->interactable = true;
        SetScale(_nextButton->node(), 1);
    }
    if (_continueText)
        engine::Tweens::ColorTo(*_continueText, engine::Color::White(), 0.25f).SetEase(engine::Ease::Linear);
}

void ShowcasePanel::OnFrame() {
    if (!_shineEffect) return;
    engine::Node& n = _shineEffect->node();
    // Turns by elapsed time, so the speed does not depend on the frame rate: a 0.02 s frame adds
    // 1.8 degrees.
    n.SetLocalRotation(n.LocalRotation() * engine::Quat::Euler({0, 0, kShineSpeed * scene().time().deltaTime}));
}

void ShowcasePanel::OnNextButtonClick() {
    if (_panel) _panel->HidePanel();
    // The level step is handed to the transition, not called here; with no transition the click
    // only hides the panel.
    if (LevelTransitionEffect* effect = LevelTransitionEffect::Default())
        effect->DoTransition(TW::UI::Main::NextLevelStep);
}
