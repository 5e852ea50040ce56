/*
 * Holds the loading screen until a deadline passes or analytics is ready, whichever comes first,
 * then moves to the lessons or the start screen.
 */
#include "game/ui/UILoadingPanel.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/Analytics.h"
#include "game/ui/UIManager.h"

using TW::UI::Main::UIManager;
using TW::UI::Main::UIState;

void UILoadingPanel::OnFirstFrame() {
    Panel::OnFirstFrame();
    SetEnabled(!_hideOnStart);
    const GameData* data = GameData::Default();
    // Unscaled time keeps the wait independent of game speed: first frame at 2 s with loadTime 3
    // gives a deadline of 5.
    nextTime = float(time().unscaledTime) + (data ? data->loadTime : 0.0f);
}

void UILoadingPanel::HidePanel() {
    Panel::HidePanel();
    SetEnabled(false);
}

void UILoadingPanel::OnLateFrame() {
    UIManager* ui = UIManager::Default();
    // Leaving Loading below makes this test stop any second switch.
    if (!ui || ui->CurentState() != UIState::Loading) return;
    if (float(time().unscaledTime) < nextTime && !Analytics::isReady) return;
    const GameData* data = GameData::Default();
    if (ui->Hand) ui->Hand->SetActive(data && data->showPromoCursor);
    ui->SetCurentState(GameStore::ReadInt(PrefKeys::Tutorial) == 0 ? UIState::Tutorial : UIState::Start);
}
