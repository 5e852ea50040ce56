// The start, HUD and result screens' scripts: the tutorial stage mirror, the HUD's button
// flow, the money screen's bonus rule and reveal, the showcase reveal, the lost-level
// screen and the restart button's fade. Each ends (where it does) with the covering
// transition and the next-level step, seen here as the stored level count going up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/ui.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/LevelManager.h"
#include "game/ui/FailAnim.h"
#include "game/ui/HUDPanel.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/RestartButton.h"
#include "game/ui/ShowcasePanel.h"
#include "game/ui/StartPanel.h"

#include "game_process.h"

namespace {

using TW::UI::Main::Panel;
constexpr float kFrame = 1.0f / 60.0f;

// A memory store, the configuration, a money service, a bare level manager (its stored
// count tells that a next-level step ran) and the covering transition.
class ResultPanels : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        data = std::make_shared<GameData>();
        data->Init();
        engine::SceneObject& services = scene.CreateObject("Services");
        money = &services.Add<MoneyService>();
        levels = &services.Add<LevelManager>();
        engine::SceneObject& cover = scene.CreateObject("Transition");
        hole = &scene.CreateObject("Hole", &cover).Add<engine::SpriteMask>();
        cover.Add<LevelTransitionEffect>()._hole = hole;
    }
    void TearDown() override {
        scene.Clear();
        GameProcessTest::TearDown();
    }
    void Seconds(float s) {
        for (int i = 0, n = int(s * 60 + 0.5f); i < n; ++i) scene.Step(kFrame);
    }
    // Level steps run so far: the stored count starts at 0.
    int Steps() const { return store.GetInt(PrefKeys::CurrentLevelCount); }
    bool Covering() const { return hole->node().LocalScale().x < 1.0f; }

    // A screen (hidden until shown) with the script T built as a template builds it: its
    // fields are filled by `fill` before the creation hooks run.
    template <class T, class Fill>
    T& Screen(const char* name, Fill fill, bool hidden = true) {
        T* script = nullptr;
        scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            engine::SceneObject& o = s.CreateObject(name);
            o.Add<engine::UiGroup>();
            o.Add<Panel>().SetHideOnStart(hidden);
            script = &o.Add<T>();
            fill(s, o, *script);
            return o;
        });
        return *script;
    }
    engine::Button& MakeButton(engine::Scene& s, engine::SceneObject& parent, const char* name) {
        return s.CreateObject(name, &parent).Add<engine::Button>();
    }
    static float Scale(const engine::Component& c) { return c.node().LocalScale().x; }

    std::shared_ptr<GameData> data;
    engine::Scene scene;
    MoneyService* money = nullptr;
    LevelManager* levels = nullptr;
    engine::SpriteMask* hole = nullptr;
};

// ---- Start panel ------------------------------------------------------------------------------------

TEST_F(ResultPanels, StartPanelMirrorsTheStoredTutorialStage) {
    struct Case {
        bool disable, giveAll;
        int stored, inMemory, storedAfter;
    };
    const Case cases[] = {
        {false, false, 3, 3, 3},
        {true, false, 3, 7, 7},
        {false, true, 3, 100, 3},
        {true, true, 0, 100, 7},  // 7 stored, 100 in memory
    };
    for (const Case& c : cases) {
        store.SetInt(PrefKeys::TutorialStage, c.stored);
        data->DisableTutorial = c.disable;
        data->debugGiveAll = c.giveAll;
        StartPanel& start = Screen<StartPanel>("Start", [](auto&, auto&, auto&) {}, false);
        Seconds(kFrame);
        EXPECT_EQ(StartPanel::Default(), &start);
        EXPECT_EQ(StartPanel::TutorialStage, c.inMemory) << c.disable << c.giveAll;
        EXPECT_EQ(store.GetInt(PrefKeys::TutorialStage), c.storedAfter) << c.disable << c.giveAll;
        scene.DestroyNow(start.object());
    }
    EXPECT_EQ(StartPanel::Default(), nullptr);
    StartPanel::TutorialStage = 4;
    StartPanel::ProgressTutorial();
    EXPECT_EQ(StartPanel::TutorialStage, 5);
    EXPECT_EQ(store.GetInt(PrefKeys::TutorialStage), 5);
}

// ---- HUD panel --------------------------------------------------------------------------------------

class Hud : public ResultPanels {
protected:
    void SetUp() override {
        ResultPanels::SetUp();
        hud = &Screen<HUDPanel>("HUD", [&](engine::Scene& s, engine::SceneObject& o, HUDPanel& h) {
            h._switchButon = &MakeButton(s, o, "Switch");
            h._finishButton = &MakeButton(s, o, "Finish");
        });
        panel = hud->Get<Panel>();
        sw = hud->_switchButon.get();
        finish = hud->_finishButton.get();
        Seconds(kFrame);
        panel->ShowPanel();
        Seconds(0.5f);
    }
    HUDPanel* hud = nullptr;
    Panel* panel = nullptr;
    engine::Button* sw = nullptr;
    engine::Button* finish = nullptr;
};

TEST_F(Hud, SwitchGrowsAPulsingFinishButtonAfterTwoSeconds) {
    EXPECT_FALSE(sw->interactable);
    EXPECT_FALSE(finish->interactable);
    sw->interactable = true;  // what a game offering the switch does
    sw->Click();
    EXPECT_FALSE(sw->interactable);
    EXPECT_TRUE(finish->interactable);
    EXPECT_EQ(Scale(*finish), 0.0f);
    EXPECT_EQ(Scale(*sw), 1.0f);
    Seconds(2.0f);
    EXPECT_NEAR(Scale(*finish), 0.0f, 1e-4f);
    Seconds(0.25f);
    EXPECT_GT(Scale(*finish), 0.5f);
    Seconds(0.25f);  // 2.5 s: grown
    EXPECT_FLOAT_EQ(Scale(*finish), 1.0f);
    Seconds(0.6f);  // down to 0.8 and back again, for ever
    EXPECT_NEAR(Scale(*finish), 0.8f, 1e-3f);
    Seconds(0.6f);
    EXPECT_NEAR(Scale(*finish), 1.0f, 1e-3f);
    Seconds(0.3f);
    EXPECT_LT(Scale(*finish), 0.95f);

    // Hiding (or showing) the panel stops the pulse and switches both off.
    panel->HidePanel();
    EXPECT_FALSE(finish->interactable);
    EXPECT_EQ(Scale(*finish), 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(Scale(*finish), 1.0f);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(Hud, FinishWhileGrowingRestoresTheButtonAndMovesOnBehindTheTransition) {
    sw->interactable = true;
    sw->Click();
    Seconds(2.2f);  // growing
    finish->Click();
    EXPECT_FALSE(finish->interactable);
    EXPECT_EQ(Scale(*finish), 1.0f);
    Seconds(0.5f);
    EXPECT_EQ(Scale(*finish), 1.0f);  // the growth is dead
    Seconds(0.2f);
    EXPECT_FALSE(Covering());
    Seconds(0.1f);  // 0.75 s after the press the transition starts closing
    EXPECT_TRUE(Covering());
    EXPECT_EQ(Steps(), 0);
    Seconds(0.5f);  // covered: the next level
    EXPECT_EQ(Steps(), 1);

    hud->ForceFinishVacuum();
    Seconds(1.7f);
    EXPECT_EQ(Steps(), 1);
    Seconds(0.1f);  // 0.5 s + 0.75 s + 0.5 s
    EXPECT_EQ(Steps(), 2);
}

// ---- Money panel ---------------------------------------------------------------------------------------

class MoneyScreen : public ResultPanels {
protected:
    void SetUp() override {
        ResultPanels::SetUp();
        screen = &Screen<MoneyPanel>("Money", [&](engine::Scene& s, engine::SceneObject& o, MoneyPanel& m) {
            m._nextButton = &MakeButton(s, o, "Next");
            m._bonusButton = &MakeButton(s, o, "Bonus");
            m._skipButton = &MakeButton(s, o, "Skip");
            m._moneyText = &s.CreateObject("Money", &o).Add<engine::UiText>();
            m._noThanksButton = &s.CreateObject("NoThanks", &m._skipButton->object()).Add<engine::UiText>();
            m._textPostfix = " earned";
        });
        Seconds(kFrame);
    }
    void Show(bool win, bool bonusLevel, int number) {
        levels->isWin = win;
        levels->IsBonus(bonusLevel);
        store.SetInt(PrefKeys::CurrentLevelCount, number - 1);
        screen->Get<Panel>()->ShowPanel();
    }
    MoneyPanel* screen = nullptr;
};

TEST_F(MoneyScreen, OffersTheBonusAfterLevelOneAndEveryNthWonRegularLevel) {
    struct Case {
        bool use, win, inBonus;
        int number, every;
        bool offered;
    };
    const Case cases[] = {
        {false, true, false, 1, 5, false},  // bonus levels not used
        {true, true, false, 1, 5, true},
        {true, true, false, 5, 5, true},
        {true, true, false, 10, 5, true},
        {true, true, false, 6, 5, false},
        {true, false, false, 5, 5, false},  // not won
        {true, true, true, 5, 5, false},    // already in a bonus level
        {true, true, false, 1, 0, true},    // bonusLevel 0: only level 1
        {true, true, false, 3, 0, false},
    };
    for (const Case& c : cases) {
        data->useBonusLevel = c.use;
        data->bonusLevel = c.every;
        levels->isWin = c.win;
        levels->IsBonus(c.inBonus);
        store.SetInt(PrefKeys::CurrentLevelCount, c.number - 1);
        EXPECT_EQ(MoneyPanel::BonusOffered(), c.offered) << c.use << c.win << c.inBonus << " " << c.number;
    }
}

TEST_F(MoneyScreen, RevealsTheNextButtonOrTheBonusWithADelayedSkip) {
    money->SetMoney(2500);
    Show(true, false, 2);
    EXPECT_EQ(screen->_moneyText->text, "$2.5K earned");
    EXPECT_TRUE(screen->_nextButton->interactable);  // clickable at once
    EXPECT_FALSE(screen->_bonusButton->interactable);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Scale(*screen->_nextButton), 1.0f);
    EXPECT_EQ(Scale(*screen->_bonusButton), 0.0f);
    // The text follows the balance every late frame while the screen is up.
    money->AddMoney(500);
    Seconds(kFrame);
    EXPECT_EQ(screen->_moneyText->text, "$3K earned");

    screen->Get<Panel>()->HidePanel();
    Seconds(0.5f);
    data->useBonusLevel = true;
    Show(true, false, 5);
    EXPECT_TRUE(screen->_bonusButton->interactable);
    EXPECT_TRUE(screen->_skipButton->interactable);
    EXPECT_FALSE(screen->_nextButton->interactable);
    EXPECT_EQ(screen->_noThanksButton->color.a, 0.0f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(Scale(*screen->_bonusButton), 1.0f);
    EXPECT_LT(screen->_noThanksButton->color.a, 0.01f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(screen->_noThanksButton->color.a, 0.5f);
}

TEST_F(MoneyScreen, NextAndSkipMoveOnOnlyFromAWonLevelAndBonusAlways) {
    Show(false, false, 1);
    Seconds(0.3f);
    screen->_nextButton->Click();
    Seconds(1.5f);
    EXPECT_EQ(Steps(), 0);  // only hidden
    EXPECT_EQ(screen->Get<Panel>()->CurrentPhase(), Panel::Phase::Hidden);

    data->useBonusLevel = true;
    Show(true, false, 1);
    Seconds(0.3f);
    ASSERT_TRUE(screen->_skipButton->Click());
    EXPECT_FALSE(screen->_skipButton->interactable);
    Seconds(0.6f);
    EXPECT_EQ(Steps(), 1);  // the next regular level

    Show(true, false, 1);
    Seconds(0.3f);
    screen->_bonusButton->Click();
    Seconds(0.6f);
    EXPECT_EQ(store.GetInt(PrefKeys::CurrentBonusCount), 1);
    EXPECT_EQ(Steps(), 0);  // the bonus step, not the regular one (Show set the count to 0)
}

// ---- Showcase panel -------------------------------------------------------------------------------------

TEST_F(ResultPanels, ShowcaseRevealsTitleThenPictureThenTheNextButton) {
    ShowcasePanel& show = Screen<ShowcasePanel>("Showcase", [&](engine::Scene& s, engine::SceneObject& o,
                                                                ShowcasePanel& p) {
        p._nextButton = &MakeButton(s, o, "Next");
        p._continueText = &s.CreateObject("Continue", &o).Add<engine::UiText>();
        p._showcase = &s.CreateObject("Picture", &o).Add<engine::RawImage>();
        p._shineEffect = &s.CreateObject("Shine", &o).Add<engine::Image>();
        p._unknow = &s.CreateObject("Unknown", &o).Add<engine::Image>();
        p._titel = &s.CreateObject("Title", &o).Add<engine::UiText>();
        p.objectHolder = &s.CreateObject("Holder", &o);
        s.CreateObject("Old 1", p.objectHolder.get());
        s.CreateObject("Old 2", p.objectHolder.get());
    });
    Seconds(kFrame);
    show.Get<Panel>()->ShowPanel();
    Seconds(kFrame);
    EXPECT_EQ(show.objectHolder->node().ChildCount(), 0);
    EXPECT_FALSE(show._unknow->object().ActiveSelf());
    EXPECT_TRUE(show._showcase->object().ActiveSelf());
    EXPECT_FALSE(show._nextButton->interactable);

    Seconds(0.25f);  // the panel's fade: the title starts to grow
    EXPECT_GT(Scale(*show._titel), 0.0f);
    EXPECT_EQ(Scale(*show._showcase), 0.0f);
    Seconds(1.0f);  // 1.25 s: the picture starts
    EXPECT_GT(Scale(*show._showcase), 0.0f);
    EXPECT_FLOAT_EQ(show._shineEffect->color.a, 0.2f);
    EXPECT_FALSE(show._nextButton->interactable);
    Seconds(2.0f);  // 3.25 s: the next button
    EXPECT_TRUE(show._nextButton->interactable);
    EXPECT_EQ(Scale(*show._nextButton), 1.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(show._continueText->color.a, 1.0f);
    // The title breathes up to 1.2; the shine turns 90 degrees a second.
    Seconds(1.5f);
    EXPECT_GT(Scale(*show._titel), 1.05f);
    // A quarter turn a second, about its own z.
    auto angle = [&] {
        const engine::Vec3 x = show._shineEffect->node().LocalRotation().Rotate({1, 0, 0});
        EXPECT_NEAR(x.z, 0.0f, 1e-5f);
        return std::atan2(x.y, x.x) * 180.0f / 3.14159265f;
    };
    const float before = angle();
    Seconds(0.5f);
    EXPECT_NEAR(std::fmod(angle() - before + 360.0f, 360.0f), 45.0f, 0.1f);

    show._nextButton->Click();
    Seconds(0.55f);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Scale(*show._showcase), 0.0f);
}

// ---- Fail screen and restart button ---------------------------------------------------------------------

TEST_F(ResultPanels, TheFailScreenMovesOnByItselfEvenWhenHiddenMeanwhile) {
    FailAnim& fail = Screen<FailAnim>("Fail", [](auto&, auto&, auto&) {});
    Seconds(kFrame);
    levels->isWin = true;
    fail.Get<Panel>()->ShowPanel();
    Seconds(0.1f);
    fail.Get<Panel>()->HidePanel();
    Seconds(0.6f);
    EXPECT_FALSE(Covering());
    Seconds(0.1f);
    EXPECT_TRUE(Covering());
    EXPECT_FALSE(levels->isWin);
    Seconds(0.5f);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(ResultPanels, RestartButtonIsClickableExactlyWhileItsTargetIsAboveZero) {
    engine::SceneObject& o = scene.CreateObject("Restart");
    auto& group = o.Add<engine::UiGroup>();
    auto& button = o.Add<engine::Button>();
    RestartButton& restart = o.Add<RestartButton>();
    restart._button = &button;
    restart._group = &group;
    o.SetActive(false);
    o.SetActive(true);  // enabling sets the target to 1
    EXPECT_TRUE(button.interactable);

    restart.SetAlpha(0);
    EXPECT_FALSE(button.interactable);  // at once
    scene.Step(kFrame);
    EXPECT_NEAR(group.alpha, 1.0f - 10.0f * kFrame, 1e-4f);
    for (int i = 0; i < 60; ++i) scene.Step(kFrame);
    EXPECT_LT(group.alpha, 0.01f);
    restart.SetAlpha(0.3f);
    EXPECT_TRUE(button.interactable);
    // A long frame lands on the target.
    scene.Step(0.1f);
    EXPECT_FLOAT_EQ(group.alpha, 0.3f);
}

}  // namespace
