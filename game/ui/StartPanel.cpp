#include "game/ui/StartPanel.h"

#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "game/charging/ClickManager.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/ui/MoneyAnimation.h"
#include "game/ui/Panel.h"

namespace {
// A fresh process starts the lessons from their first stage.
const bool kProcessReset = engine::OnProcessReset([] {
    StartPanel::TutorialStage = 0;
});
}  // namespace

void StartPanel::OnCreate() {
    _panel = Get<TW::UI::Main::Panel>();
    if (!_panel) return;
    // The start screen has nothing to do when it shows or hides; the handlers are the
    // panel-script contract all the same.
    showHandler = _panel->onPanelShow.Subscribe([] {});
    hideHandler = _panel->onPanelHide.Subscribe([] {});
}

void StartPanel::OnFirstFrame() {
    default_ = this;
    TutorialStage = GameStore::ReadInt(PrefKeys::TutorialStage);
    const GameData* data = GameData::Default();
    if (data && data->DisableTutorial) {
        TutorialStage = 7;
        GameStore::WriteInt(PrefKeys::TutorialStage, 7);
    }
    if (data && data->debugGiveAll) TutorialStage = 100;
    clickManager = scene().Find<ClickManager>();
}

void StartPanel::ProgressTutorial() {
    TutorialStage = TutorialStage + 1;
    GameStore::WriteInt(PrefKeys::TutorialStage, TutorialStage);
}

void StartPanel::OnDestroyed() {
    showHandler = {};
    hideHandler = {};
    // A newer panel may have taken the slot already; only the current holder clears it.
    if (default_ == this) default_ = nullptr;
}
