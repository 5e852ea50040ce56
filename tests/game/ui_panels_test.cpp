// Panels fading in and out, and the UI manager switching screens by state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_group.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/Analytics.h"
#include "game/ui/LevelTitle.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/Panel.h"
#include "game/ui/SwitchPanelButton.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/UIManager.h"

#include "game_process.h"

namespace {

using TW::UI::Main::Panel;
using TW::UI::Main::UIManager;
using TW::UI::Main::UIState;
using Phase = Panel::Phase;

// Builds panels and a UI manager in a scene of its own, steps it at 60 frames a second, and checks
// phases, alpha, active flags and the manager's state. Panels made by the fixture write their show
// and hide events into one shared log, so a test can compare their order with a literal list. The
// manager tests run a first frame before they clear the log, because the visible loading panel
// announces itself there. MakeManager overwrites the fixture's panel pointers, so a test that
// loops over cases has to clear the scene between passes.
class UiPanels : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        data = std::make_shared<GameData>();
    }
    // The scene is a member and would outlive this call, so it is emptied first: its components go
    // while what the base class set up still exists.
    void TearDown() override {
        scene.Clear();
        GameProcessTest::TearDown();
    }

    // The group is added before the panel script. The scene owns the result, so the reference is
    // good only until the scene is cleared.
    template <class P = Panel>
    P& MakePanel(const char* name, bool hideOnStart) {
        engine::SceneObject& o = scene.CreateObject(name);
        o.Add<engine::UiGroup>();
        P& p = o.Add<P>();
        p.SetHideOnStart(hideOnStart);
        // The lambdas keep the name as a pointer, not a copy, so it must outlive the panel; the
        // callers here pass string literals.
        p.onPanelShow.Subscribe([this, name] { log.push_back(std::string("show ") + name); }).Detach();
        p.onPanelHide.Subscribe([this, name] { log.push_back(std::string("hide ") + name); }).Detach();
        return p;
    }
    // The three screens as the game authors them: loading visible, the others hidden.
    UIManager& MakeManager() {
        data->Init();
        start = &MakePanel("Start", true);
        tutorial = &MakePanel("Tutorial", true);
        loading = &MakePanel<UILoadingPanel>("Loading", false);
        hand = &scene.CreateObject("Hand");
        // Starts off, so that a test can see the hand-over switch it on.
        hand->SetActive(false);
        // Built as a template is: the fields are filled before the creation hooks run.
        UIManager* m = nullptr;
        scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            engine::SceneObject& o = s.CreateObject("UI");
            m = &o.Add<UIManager>();
            m->_startPanel = start;
            m->_tutorialPanel = tutorial;
            m->_loadingPanel = loading;
            m->Hand = hand;
            return o;
        });
        return *m;
    }
    void Seconds(float s) {
        // The half rounds to the nearest frame, so a product a hair under a whole number does not
        // lose one: 0.1 s gives 6 frames, 0.15 s gives 9.
        for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) scene.Step(1.0f / 60.0f);
    }
    float Alpha(Panel& p) { return p.Get<engine::UiGroup>()->alpha; }

    std::shared_ptr<GameData> data;
    engine::Scene scene;
    std::vector<std::string> log;
    Panel* start = nullptr;
    Panel* tutorial = nullptr;
    Panel* loading = nullptr;
    engine::SceneObject* hand = nullptr;
};

TEST_F(UiPanels, FirstFramePutsEachPanelInItsAuthoredPose) {
    Panel& shown = MakePanel("A", false);
    Panel& hidden = MakePanel("B", true);
    // The authored pose is applied in the first frame, not when the panel is created.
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
    // Spoiled while the panel is hidden, so that the check for 1 below proves that showing
    // restores the scale.
    p.node().SetLocalScale({0.5f, 0.5f, 0.5f});
    p.ShowPanel();
    EXPECT_TRUE(p.object().ActiveSelf());
    EXPECT_EQ(p.CurrentPhase(), Phase::Showing);
    // Showing switches the object on at once, but the fade starts from fully transparent and needs
    // frames to advance.
    EXPECT_EQ(Alpha(p), 0.0f);
    Seconds(0.1f);
    EXPECT_GT(Alpha(p), 0.0f);
    EXPECT_LT(Alpha(p), 1.0f);
    // 6 + 12 frames make 0.3 s in all, by which time the fade has ended.
    Seconds(0.2f);
    EXPECT_EQ(p.CurrentPhase(), Phase::Shown);
    EXPECT_FLOAT_EQ(Alpha(p), 1.0f);
    EXPECT_FLOAT_EQ(p.node().LocalScale().x, 1.0f);

    p.HidePanel();
    EXPECT_EQ(p.CurrentPhase(), Phase::Hiding);
    // A panel on its way out stops blocking raycasts at once, while its object stays active until
    // the fade is over.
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
    // Comes 6 frames into the hide. The half second that follows is longer than a whole fade, so a
    // leftover end of the hide would have switched the object off by then.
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
    // Begins as a value the handler must not report, so a handler that never ran fails the check
    // for Loading.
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
    // Setting the state it already has does nothing: no panel event and no change event. No frame
    // has run since the switch, so the panel is still Showing.
    ui.SetCurentState(UIState::Tutorial);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tutorial->CurrentPhase(), Phase::Showing);
}

TEST_F(UiPanels, HideActivePanelGoesBackToLoadingWithoutShowingIt) {
    UIManager& ui = MakeManager();
    scene.Step(1.0f / 60.0f);
    ui.SetCurentState(UIState::Start);
    // Lets both fades finish, so the log cleared next can only collect what HideActivePanel
    // causes.
    Seconds(0.5f);
    log.clear();
    int changes = 0;
    auto counting = ui.OnStateChanged.Subscribe([&](UIState, UIState) { ++changes; });
    // Unlike SetCurentState, this resets the state without a change event and without a show for
    // Loading.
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
        // Set before the manager is built, since the flag is acted on at creation: no frame is
        // stepped in this test.
        data->SkipTutorial = skip;
        UIManager& ui = MakeManager();
        EXPECT_EQ(UIManager::Default(), &ui);
        EXPECT_EQ(GameStore::Has(PrefKeys::Tutorial), skip);
        EXPECT_EQ(GameStore::ReadInt(PrefKeys::Tutorial), skip ? 1 : 0);
        scene.Clear();
        // The default instance must not dangle once its scene is emptied.
        EXPECT_EQ(UIManager::Default(), nullptr);
    }
}

// The loading screen hands over in the late tick of the first frame in which the SDK is
// ready, or once loadTime has passed: to the lessons while they are not done, else to play.
TEST_F(UiPanels, LoadingHandsOverWhenTheSdkIsReadyOrItsTimeIsUp) {
    struct Case {
        bool sdkReady;
        int tutorialStored;
        bool promoCursor;
        float handOverAfter;  // seconds of frames; loadTime counts from the first frame
        UIState to;
    };
    const Case cases[] = {
        {true, 0, false, 1.0f / 60, UIState::Tutorial},
        {true, 1, true, 1.0f / 60, UIState::Start},
        {false, 0, true, 1.0f + 1.0f / 60, UIState::Tutorial},
        {false, 1, false, 1.0f + 1.0f / 60, UIState::Start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdkReady) + " " + std::to_string(c.tutorialStored));
        // Removes the previous pass's manager and panels before the stored values and flags for
        // the next one are set.
        scene.Clear();
        store.DeleteAll();
        GameStore::WriteInt(PrefKeys::Tutorial, c.tutorialStored);
        Analytics::isReady = c.sdkReady;
        data->loadTime = 1.0f;
        data->showPromoCursor = c.promoCursor;
        UIManager& ui = MakeManager();
        // 1/60 s gives 1 frame, so no early step runs and the first step hands over. 1 + 1/60 s
        // gives 61: 60 steps stay in Loading and the 61st hands over.
        const int frames = int(c.handOverAfter * 60 + 0.5f);
        for (int i = 1; i < frames; ++i) scene.Step(1.0f / 60.0f);
        EXPECT_EQ(ui.CurentState(), UIState::Loading) << "not a frame early";
        EXPECT_FALSE(hand->ActiveSelf());
        scene.Step(1.0f / 60.0f);
        EXPECT_EQ(ui.CurentState(), c.to);
        EXPECT_EQ(hand->ActiveSelf(), c.promoCursor);
        EXPECT_EQ(loading->CurrentPhase(), Phase::Hiding);
        EXPECT_FALSE(loading->enabled());

        // Once only: back in Loading (without the loading screen), nothing hands over again.
        ui.HideActivePanel();
        // Longer than the loadTime of 1 s, so a timer that started again would show up as a change
        // of state.
        Seconds(1.5f);
        EXPECT_EQ(ui.CurentState(), UIState::Loading);
    }
}

TEST_F(UiPanels, ANextButtonSwitchesOnlyWhileTheScreenIsCovered) {
    using TW::UI::Elements::SwitchPanelButton;
    UIManager& ui = MakeManager();
    LevelTransitionEffect* fx = nullptr;
    SwitchPanelButton* next = nullptr;
    SwitchPanelButton* now = nullptr;
    scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
        engine::SceneObject& root = s.CreateObject("Buttons");
        fx = &s.CreateObject("Transition", &root).Add<LevelTransitionEffect>();
        fx->_hole = &s.CreateObject("Hole", &fx->object()).Add<engine::SpriteMask>();
        for (auto [name, action] : {std::pair{"Next", SwitchPanelButton::LevelManagerAction::Next},
                                    std::pair{"Now", SwitchPanelButton::LevelManagerAction::None}}) {
            engine::SceneObject& b = s.CreateObject(name, &root);
            s.CreateObject("Face", &b).Add<engine::Button>();  // the button may sit on a child
            auto& sw = b.Add<SwitchPanelButton>();
            sw._levelManagerAction = action;
            (action == SwitchPanelButton::LevelManagerAction::Next ? next : now) = &sw;
        }
        // Both targets differ from the initial Loading state, so each click has to cause a real
        // change.
        next->_onClickState = UIState::Tutorial;
        now->_onClickState = UIState::Start;
        return root;
    });
    scene.Step(1.0f / 60.0f);
    // No cover scale is negative, so -1 left here would mean that the change event never came.
    float holeAtSwitch = -1;
    auto watch = ui.OnStateChanged.Subscribe([&](UIState, UIState) { holeAtSwitch = fx->_hole->node().LocalScale().x; });
    next->object().FindInChildren<engine::Button>()->onClick.Invoke();
    // 24 frames in, the screen is not yet covered and the state must hold; 9 more, 0.55 s in all,
    // take it past full cover.
    Seconds(0.4f);
    EXPECT_EQ(ui.CurentState(), UIState::Loading);
    Seconds(0.15f);
    EXPECT_EQ(ui.CurentState(), UIState::Tutorial);
    EXPECT_FLOAT_EQ(holeAtSwitch, 0.0f) << "switched at full cover";
    // With the action None the switch happens inside the click itself, so no frame is stepped
    // before the check.
    now->object().FindInChildren<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(ui.CurentState(), UIState::Start);
}

TEST(LevelTitleText, PartsJoinWithSingleSpacesUpperCased) {
    using TW::UI::Elements::LevelTitle;
    // An empty part still keeps its separator: prefix, space, number, space and an empty postfix
    // leave a trailing space.
    EXPECT_EQ(LevelTitle::TitleFor("Level", "", false, 3), "LEVEL 3 ");
    // A bonus level puts BONUS in front and drops the number, so the 3 does not appear.
    EXPECT_EQ(LevelTitle::TitleFor("Level", "", true, 3), "BONUS LEVEL ");
    EXPECT_EQ(LevelTitle::TitleFor("Stage", "of the day", false, 12), "STAGE 12 OF THE DAY");
    EXPECT_EQ(LevelTitle::TitleFor("", "", false, 1), " 1 ");
}

}  // namespace
