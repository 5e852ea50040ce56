/*
 * Turns a click into a level action followed by a UI state change. OnClick decides when Switch
 * runs: from the transition's callback for Next, at once for everything else or when no transition
 * exists.
 */
#include "game/ui/SwitchPanelButton.h"

#include "game/levels/LevelManager.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/UIManager.h"

namespace TW::UI::Elements {

void SwitchPanelButton::OnCreate() {
    _button = Get<engine::Button>();
    if (!_button) _button = FindInChildren<engine::Button>(true);
    if (_button) click_ = _button->onClick.Subscribe([this] { OnClick(); });
}

void SwitchPanelButton::OnClick() {
    if (_levelManagerAction == LevelManagerAction::Next) {
        if (LevelTransitionEffect* fx = LevelTransitionEffect::Default()) {
            // The callback runs later, when the button may be gone, so it holds a checked
            // reference instead of a bare this.
            engine::Ref<SwitchPanelButton> self(this);
            fx->DoTransition([self] {
                if (self) self->Switch();
            });
            return;
        }
    }
    Switch();
}

void SwitchPanelButton::Switch() {
    // The level goes first, so handlers of the state change run after the level call.
    if (LevelManager* levels = LevelManager::Default()) {
        if (_levelManagerAction == LevelManagerAction::Next) levels->NextLevel();
        else if (_levelManagerAction == LevelManagerAction::Start) levels->StartLevel();
    }
    if (Main::UIManager* ui = Main::UIManager::Default()) ui->SetCurentState(_onClickState);
}

}  // namespace TW::UI::Elements
