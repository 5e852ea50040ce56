#pragma once
// An in-level control strip: a switch button that, two seconds after it is pressed, grows
// a pulsing finish button; the finish button ends the level behind the covering transition
// and moves on to the next one.
//
//   shown / hidden      both buttons off and at scale 1
//   switch pressed      finish clickable at scale 0; after 2 s it grows to 1 (0.5 s, OutCubic),
//                       then pulses 1 <-> 0.8 (0.6 s each way, InOutCubic) for ever
//   finish pressed      both off at scale 1; 0.75 s later the transition closes, and once the
//                       screen is covered the next level comes up
//
// Only one button sequence runs at a time: every path that starts one kills the last. The
// waits are tweens, on the same clock as the buttons' animation. Nothing in the game makes
// the switch clickable: a game that offers the switch enables it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Button;
}
class MoneyAnimation;
namespace TW::UI::Main {
class Panel;
}

class HUDPanel : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    engine::Ref<engine::Button> _switchButon;
    engine::Ref<engine::Button> _finishButton;
    // Not used by the panel.
    engine::Ref<MoneyAnimation> _moneyAnimation;

    void HideButton();
    void OnSwitchButtomClick();
    void OnFinishButtomClick();
    // Finishes the level half a second from now. Nothing in the game calls it.
    void ForceFinishVacuum();
    void ClearOnVaccumEnd() {}

    static constexpr float kGrowDelay = 2.0f;
    static constexpr float kGrowTime = 0.5f;
    static constexpr float kPulseTime = 0.6f;
    static constexpr float kFinishDelay = 0.75f;

private:
    void OnCreate() override;

    engine::Ref<TW::UI::Main::Panel> _panel;
    engine::Sequence _buttonAnim;
    engine::Subscription showHandler, hideHandler, switchClick, finishClick;
};
