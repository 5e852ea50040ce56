#pragma once
// A button that switches the UI state, optionally starting the level first or moving to the
// next one behind the covering transition (the state then changes while the screen is
// covered, never before).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/UIState.h"

namespace TW::UI::Elements {

class SwitchPanelButton : public engine::Component {
public:
    enum class LevelManagerAction : int32_t { None = 0, Start = 1, Next = 2 };

    // ---- Authored ------------------------------------------------------------------------
    Main::UIState _onClickState = Main::UIState::Start;
    LevelManagerAction _levelManagerAction = LevelManagerAction::None;

    void OnClick();

private:
    void OnCreate() override;
    void Switch();

    engine::Ref<engine::Button> _button;
    engine::Subscription click_;
};

}  // namespace TW::UI::Elements
