#pragma once
// Switches screens by UI state: each state has one panel (Start, Tutorial, Loading).
//
//   UIManager::Default()->SetCurentState(UIState::Start);
//
// A change of state, in this order: the new state's panel shows (its onPanelShow handlers
// run), the old state's panel hides (its onPanelHide handlers run), OnStateChanged(old, new)
// is raised, and only then does CurentState() read the new state. Setting the state it
// already has does nothing at all.
//
// At creation, with the configuration's SkipTutorial set, the tutorial is stored as done,
// so loading hands over to Start and no lesson ever runs.
#include <map>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/Panel.h"
#include "game/ui/UIState.h"

namespace TW::UI::Main {

class UIManager : public engine::Component {
public:
    static UIManager* Default() { return default_; }

    // ---- Authored ----------------------------------------------------------------------------
    engine::Ref<Panel> _startPanel;
    engine::Ref<Panel> _tutorialPanel;
    engine::Ref<Panel> _loadingPanel;
    // A hand cursor shown for promotional captures; loading decides its visibility.
    engine::Ref<engine::SceneObject> Hand;

    // ---- State ---------------------------------------------------------------------------------
    UIState CurentState() const { return _curentState; }
    void SetCurentState(UIState state);
    // Raised with (previous, new) on every change of state.
    engine::Event<UIState, UIState> OnStateChanged;

    // Hides the current panel and goes back to Loading without showing anything.
    void HideActivePanel();

    // The panel of a state (null before creation or when it is not authored).
    Panel* PanelOf(UIState state) const;

private:
    void OnCreate() override;
    void OnDestroyed() override;

    std::map<UIState, engine::Ref<Panel>> _stateToPanel;
    UIState _curentState = UIState::Loading;

    static inline UIManager* default_ = nullptr;
};

}  // namespace TW::UI::Main
