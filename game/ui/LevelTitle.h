#pragma once
// Writes "LEVEL 3"-style titles on its panel each time the panel shows: the authored texts
// around the level number, joined by single spaces and upper-cased ("BONUS ..." without a
// number in a bonus level). An empty part still leaves its space.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"
#include "game/ui/Panel.h"

namespace TW::UI::Elements {

class LevelTitle : public engine::Component {
public:
    std::string _titleTextBeforeNum;
    std::string _titleTextAfterNum;

    // The title for a level number (or a bonus level), as shown.
    static std::string TitleFor(const std::string& before, const std::string& after, bool bonus, int level);

private:
    void OnCreate() override;
    void OnEnabled() override;
    void OnShow();

    engine::Ref<Main::Panel> _panel;
    engine::Ref<engine::UiText> _titleUI;
    engine::Subscription onShow_;
};

}  // namespace TW::UI::Elements
