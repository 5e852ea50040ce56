#pragma once
// The end-of-level money screen: the balance, and either a next button or, on levels that
// offer a bonus level, a bonus button with a skip button whose text fades in after 2 s.
//
// The bonus is offered when the configuration uses bonus levels, the level was won, it is
// not a bonus level itself, and its number is 1 or a whole multiple of bonusLevel (with
// bonusLevel 0, only 1). Nothing in this game sets the win flag, so the screen is not
// reached in play.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine
class MoneyAnimation;
namespace TW::UI::Main {
class Panel;
}

class MoneyPanel : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _bonusButton;
    // Declines the bonus: the same as the next button.
    engine::Ref<engine::Button> _skipButton;
    engine::Ref<engine::UiText> _moneyText;
    // Not used by the panel.
    engine::Ref<engine::SceneObject> _moneyOrigin;
    engine::Ref<MoneyAnimation> _moneyAnimation;
    std::string _textPostfix;
    bool buttonCliked = false;
    // The skip button's text.
    engine::Ref<engine::UiText> _noThanksButton;

    // "$" + the balance + the postfix; every late frame while the panel is up.
    void UpdateText();
    void HideButtons();
    void ShowButton();
    // Without a won level this only hides the panel.
    void OnNextButtonClick();
    void OnBonusButtonClick();

    // Whether the bonus button is the one offered now.
    static bool BonusOffered();

    static constexpr float kGrowTime = 2.0f;
    static constexpr float kSkipTextDelay = 2.0f;
    static constexpr float kSkipTextFade = 0.25f;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnShow();

    engine::Ref<TW::UI::Main::Panel> _panel;
    engine::Subscription showHandler, hideHandler, nextClick, skipClick, bonusClick;
};
