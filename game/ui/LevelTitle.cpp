/*
 * Rebuilds a label's text from the level manager's state, once when the component is enabled and
 * again whenever the panel above it raises its show event. With no label or no level manager the
 * text stays as it is.
 */
#include "game/ui/LevelTitle.h"

#include <cctype>

#include "game/levels/LevelManager.h"

namespace TW::UI::Elements {

std::string LevelTitle::TitleFor(const std::string& before, const std::string& after, bool bonus, int level) {
    std::string t = bonus ? "Bonus " + before + " " + after : before + " " + std::to_string(level) + " " + after;
    // toupper is defined only for EOF and values that fit an unsigned char, so a negative char has
    // to be cast first.
    for (char& c : t) c = char(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

void LevelTitle::OnCreate() {
    _panel = FindInParents<Main::Panel>();
    _titleUI = Get<engine::UiText>();
    if (!_titleUI) _titleUI = FindInChildren<engine::UiText>(true);
}

void LevelTitle::OnEnabled() {
    if (_panel) onShow_ = _panel->onPanelShow.Subscribe([this] { OnShow(); });
    OnShow();
}

void LevelTitle::OnShow() {
    const LevelManager* levels = LevelManager::Default();
    if (!_titleUI || !levels) return;
    _titleUI->text = TitleFor(_titleTextBeforeNum, _titleTextAfterNum, levels->IsBonus(), levels->CurrentLevelCount());
}

}  // namespace TW::UI::Elements
