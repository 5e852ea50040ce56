/*
 * Drives the end-of-level buttons from the panel's events and the level state. A show resets the
 * buttons and then enables one set: next alone, or bonus together with skip. A click disables
 * them, hides the panel and hands a level step to the screen transition, which runs it under
 * cover. The balance text is polled each late frame instead of following the money service's
 * event.
 */
#include "game/ui/MoneyPanel.h"

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/economy/GameData.h"
#include "game/economy/MoneyService.h"
#include "game/levels/LevelManager.h"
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
void Transition(void (*step)()) {
    if (LevelTransitionEffect* effect = LevelTransitionEffect::Default()) effect->DoTransition(step);
}
}  // namespace

void MoneyPanel::OnCreate() {
    _panel = Get<TW::UI::Main::Panel>();
    if (_panel) {
        showHandler = _panel->onPanelShow.Subscribe([this] { OnShow(); });
        hideHandler = _panel->onPanelHide.Subscribe([this] { HideButtons(); });
    }
    if (_nextButton) nextClick = _nextButton->onClick.Subscribe([this] { OnNextButtonClick(); });
    if (_skipButton) skipClick = _skipButton->onClick.Subscribe([this] { OnNextButtonClick(); });
    if (_bonusButton) bonusClick = _bonusButton->onClick.Subscribe([this] { OnBonusButtonClick(); });
}

void MoneyPanel::OnShow() {
    buttonCliked = false;
    UpdateText();
    // Resetting first clears the set offered by the previous show and puts the scales at 0, where
    // the growth in ShowButton starts.
    HideButtons();
    ShowButton();
}

void MoneyPanel::OnLateFrame() { UpdateText(); }

void MoneyPanel::UpdateText() {
    MoneyService* money = MoneyService::Default();
    if (_moneyText && money) _moneyText->text = "$" + MoneyService::AmountToString(money->GetMoney()) + _textPostfix;
}

void MoneyPanel::HideButtons() {
    SetScale(_nextButton.get(), 0);
    SetScale(_bonusButton.get(), 0);
    SetClickable(_nextButton.get(), false);
    SetClickable(_bonusButton.get(), false);
    // The skip button keeps its scale; it is only made unclickable, and its text is turned
    // transparent below.
    SetClickable(_skipButton.get(), false);
    if (_noThanksButton) _noThanksButton->color = engine::Color(0, 0, 0, 0);
}

bool MoneyPanel::BonusOffered() {
    const GameData* data = GameData::Default();
    const LevelManager* levels = LevelManager::Default();
    if (!data || !levels || !data->useBonusLevel || !levels->isWin || levels->IsBonus()) return false;
    const int32_t n = levels->CurrentLevelCount();
    // With bonusLevel 5 the bonus comes on levels 1, 5, 10 and so on. The zero test must stay
    // ahead of the remainder, since dividing by 0 is undefined.
    return n == 1 || (data->bonusLevel != 0 && n % data->bonusLevel == 0);
}

void MoneyPanel::ShowButton() {
    if (BonusOffered()) {
        SetClickable(_bonusButton.get(), true);
        SetClickable(_skipButton.get(), true);
        if (_bonusButton)
            engine::Tweens::Scale(_bonusButton->node(), 1.0f, kGrowTime).SetEase(engine::Ease::OutElastic);
        if (_noThanksButton) {
            _noThanksButton->object().SetActive(true);
            // Skip already takes clicks while its text is still invisible: the text waits 2 s,
            // then fades to half-opaque white by 2.25 s.
            engine::Tweens::NewSequence(scene())
                .SetTarget(*_noThanksButton)
                .AppendInterval(kSkipTextDelay)
                .Append(engine::Tweens::ColorTo(*_noThanksButton, engine::Color(1, 1, 1, 0.5f), kSkipTextFade));
        }
    } else {
        SetClickable(_nextButton.get(), true);
        if (_nextButton) engine::Tweens::Scale(_nextButton->node(), 1.0f, kGrowTime).SetEase(engine::Ease::OutElastic);
    }
}

void MoneyPanel::OnNextButtonClick() {
    // Buttons go off before anything else, so a second click while the panel fades does not start
    // another step. HidePanel's event calls HideButtons again, which just sets the same values.
    HideButtons();
    const LevelManager* levels = LevelManager::Default();
    // The flag is read before HidePanel raises its event, so nothing a listener does there changes
    // what this click leads to.
    const bool won = levels && levels->isWin;
    if (_panel) _panel->HidePanel();
    if (won) Transition(TW::UI::Main::NextLevelStep);
}

void MoneyPanel::OnBonusButtonClick() {
    HideButtons();
    if (_panel) _panel->HidePanel();
    Transition(TW::UI::Main::NextBonusStep);
}
