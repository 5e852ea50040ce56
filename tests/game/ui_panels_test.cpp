// Panels fading in and out, and the UI manager switching screens by state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_group.h"
#include "game/economy/GameData.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/PrefKeys.h"
#include "game/ui/Panel.h"
#include "game/ui/UIManager.h"

namespace {

using TW::UI::Main::Panel;
using TW::UI::Main::UIManager;
using TW::UI::Main::UIState;
using Phase = Panel::Phase;

class UiPanels : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::make_shared<GameData>();
        PlayerPrefs::Use(&store);
    }
    void TearDown() override {
        scene.Clear();
        PlayerPrefs::Use(nullptr);
        GameData::ResetDefault();
    }

    Panel& MakePanel(const char* name, bool hideOnStart) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.Add<engine::UiGroup>();
        Panel& p = o.Add<Panel>();
        p.SetHideOnStart(hideOnStart);
        p.onPanelShow.Subscribe([this, name] { log.push_back(std::string("show ") + name); }).Detach();
        p.onPanelHide.Subscribe([this, name] { log.push_back(std::string("hide ") + name); }).Detach();
        return p;
    }
    // The three screens as the game authors them: loading visible, the others hidden.
    UIManager& MakeManager() {
        data->Init();
        start = &MakePanel("Start", true);
        tutorial = &MakePanel("Tutorial", true);
        loading = &MakePanel("Loading", false);
        // Built as a template is: the fields are filled before the creation hooks run.
        UIManager* m = nullptr;
        scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            engine::SceneObject& o = s.CreateObject("UI");
            m = &o.Add<UIManager>();
            m->_startPanel = start;
            m->_tutorialPanel = tutorial;
            m->_loadingPanel = loading;
            return o;
        });
        return *m;
    }
    void Seconds(float s) {
        for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) scene.Step(1.0f / 60.0f);
    }
    float Alpha(Panel& p) { return p.Get<engine::UiGroup>()->alpha; }

    std::shared_ptr<GameData> data;
    engine::PrefStore store{std::make_shared<engine::MemoryPrefBackend>()};
    engine::Scene scene;
    std::vector<std::string> log;
    Panel* start = nullptr;
    Panel* tutorial = nullptr;
    Panel* loading = nullptr;
};

TEST_F(UiPanels, FirstFramePutsEachPanelInItsAuthoredPose) {
    Panel& shown = MakePanel("A", false);
    Panel& hidden = MakePanel("B", true);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(shown.object().ActiveInScene());
    EXPECT_EQ(Alpha(shown), 1.0f);
    EXPECT_TRUE(shown.Get<engine::UiGroup>()->blocksRaycasts);
    EXPECT_FALSE(hidden.object().ActiveSelf());
    EXPECT_EQ(Alpha(hidden), 0.0f);
    EXPECT_FALSE(hidden.Get<engine::UiGroup>()->blocksRaycasts);
    // Only the visible one announces itself.
    EXPECT_EQ(log, (std::vector<std::string>{"show A"}));
}

TEST_F(UiPanels, ShowFadesInAndHideFadesOutThenDeactivates) {
    Panel& p = MakePanel("A", true);
    scene.Step(1.0f / 60.0f);
    p.node().SetLocalScale({0.5f, 0.5f, 0.5f});
    p.ShowPanel();
    EXPECT_TRUE(p.object().ActiveSelf());
    EXPECT_EQ(p.CurrentPhase(), Phase::Showing);
    EXPECT_EQ(Alpha(p), 0.0f);
    Seconds(0.1f);
    EXPECT_GT(Alpha(p), 0.0f);
    EXPECT_LT(Alpha(p), 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(p.CurrentPhase(), Phase::Shown);
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
    EXPECT_FLOAT_EQ(p.node().LocalScale().x, 1.0f);

    p.HidePanel();
    EXPECT_EQ(p.CurrentPhase(), Phase::Hiding);
    EXPECT_FALSE(p.Get<engine::UiGroup>()->blocksRaycasts);
    Seconds(0.1f);
    EXPECT_TRUE(p.object().ActiveSelf());
    Seconds(0.2f);
    EXPECT_EQ(p.CurrentPhase(), Phase::Hidden);
    EXPECT_FALSE(p.object().ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"show A", "hide A"}));
}

TEST_F(UiPanels, AShowDuringAHideKeepsThePanelOn) {
    Panel& p = MakePanel("A", false);
    scene.Step(1.0f / 60.0f);
    p.HidePanel();
    Seconds(0.1f);
    p.ShowPanel();
    Seconds(0.5f);
    EXPECT_TRUE(p.object().ActiveSelf());
    EXPECT_EQ(p.CurrentPhase(), Phase::Shown);
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
}

TEST_F(UiPanels, AStateChangeShowsTheNewPanelBeforeHidingTheOldThenTells) {
    UIManager& ui = MakeManager();
    scene.Step(1.0f / 60.0f);
    log.clear();
    UIState seenCurrent = UIState::Start;
    auto changed = ui.OnStateChanged.Subscribe([&](UIState from, UIState to) {
        log.push_back("changed " + std::string(TW::UI::Main::UIStateName(from)) + "->" +
                      std::string(TW::UI::Main::UIStateName(to)));
        seenCurrent = ui.CurentState();
    });
    ui.SetCurentState(UIState::Tutorial);
    EXPECT_EQ(log, (std::vector<std::string>{"show Tutorial", "hide Loading", "changed Loading->Tutorial"}));
    // The handlers still see the old state: it changes last.
    EXPECT_EQ(seenCurrent, UIState::Loading);
    EXPECT_EQ(ui.CurentState(), UIState::Tutorial);

    log.clear();
    ui.SetCurentState(UIState::Tutorial);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tutorial->CurrentPhase(), Phase::Showing);
}

TEST_F(UiPanels, HideActivePanelGoesBackToLoadingWithoutShowingIt) {
    UIManager& ui = MakeManager();
    scene.Step(1.0f / 60.0f);
    ui.SetCurentState(UIState::Start);
    Seconds(0.5f);
    log.clear();
    int changes = 0;
    auto counting = ui.OnStateChanged.Subscribe([&](UIState, UIState) { ++changes; });
    ui.HideActivePanel();
    EXPECT_EQ(log, (std::vector<std::string>{"hide Start"}));
    EXPECT_EQ(ui.CurentState(), UIState::Loading);
    EXPECT_EQ(changes, 0);
    Seconds(0.5f);
    EXPECT_EQ(loading->CurrentPhase(), Phase::Hidden);
}

TEST_F(UiPanels, SkipTutorialStoresTheTutorialAsDoneAtCreation) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        store.DeleteAll();
        data->SkipTutorial = skip;
        UIManager& ui = MakeManager();
        EXPECT_EQ(UIManager::Default(), &ui);
        EXPECT_EQ(PlayerPrefs::HasKey(PrefKeys::Tutorial), skip);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Tutorial), skip ? 1 : 0);
        scene.Clear();
        EXPECT_EQ(UIManager::Default(), nullptr);
    }
}

}  // namespace
