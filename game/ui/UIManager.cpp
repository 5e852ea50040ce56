/*
 * Keeps a map from UI state to authored panel, filled at creation, and switches screens through
 * it. A state without a panel still becomes current; just the show or hide is skipped.
 */
#include "game/ui/UIManager.h"

#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

namespace TW::UI::Main {

void UIManager::OnCreate() {
    default_ = this;
    if (const GameData* data = GameData::Default(); data && data->SkipTutorial) GameStore::WriteInt(PrefKeys::Tutorial, 1);
    _stateToPanel = {{UIState::Start, _startPanel}, {UIState::Tutorial, _tutorialPanel}, {UIState::Loading, _loadingPanel}};
}

void UIManager::OnDestroyed() {
    // The pointer may name a newer manager by now, and that one must stay registered.
    if (default_ == this) default_ = nullptr;
}

Panel* UIManager::PanelOf(UIState state) const {
    auto it = _stateToPanel.find(state);
    return it == _stateToPanel.end() ? nullptr : it->second.get();
}

void UIManager::SetCurentState(UIState state) {
    if (state == _curentState) return;
    const UIState previous = _curentState;
    if (Panel* next = PanelOf(state)) next->ShowPanel();
    if (Panel* current = PanelOf(previous)) current->HidePanel();
    OnStateChanged.Invoke(previous, state);
    _curentState = state;
}

void UIManager::HideActivePanel() {
    if (Panel* current = PanelOf(_curentState)) current->HidePanel();
    // With Loading current again, a later SetCurentState(Loading) returns early and shows no
    // panel.
    _curentState = UIState::Loading;
}

}  // namespace TW::UI::Main
