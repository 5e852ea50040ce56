// The money on screen: the rolling balance, the flying coin badges, the idle popup, the
// money earned while away and the sound switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundSettings.h"
#include "game/audio/SoundtrackPlayer.h"
#include "game/board/Generator.h"
#include "game/board/OfflineEarnings.h"
#include "game/board/PoolContainer.h"
#include "game/board_fixture.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/SplitValue.h"
#include "game/ui/CoinDing.h"
#include "game/ui/IdleResults.h"
#include "game/ui/MoneyAnimation.h"
#include "game/ui/MoneyCounter.h"

#include "game_process.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// A memory store, the initial configuration, a "CoinDing" pack and a money service.
class MoneyUi : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        data = std::make_shared<GameData>();
        data->Init();
        sounds = board_test::MakeSounds({"CoinDing"});
        money = &scene.CreateObject("Services").Add<MoneyService>();
    }
    void TearDown() override {
        scene.Clear();
        GameProcessTest::TearDown();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    int Count(const std::vector<std::string>& keys, const char* key) {
        return int(std::count(keys.begin(), keys.end(), key));
    }

    std::shared_ptr<GameData> data;
    std::shared_ptr<SoundHolder> sounds;
    engine::Scene scene;
    MoneyService* money = nullptr;
};

// ---- Money counter -----------------------------------------------------------------------------

class Counter : public MoneyUi {
protected:
    MoneyCounter& MakeCounter() {
        engine::SceneObject& o = scene.CreateObject("BalanceLabel");
        label = &o.Add<engine::UiText>();
        return o.Add<MoneyCounter>();
    }
    // Every figure the label shows from now until it settles, each with the frame it came in
    // (0: the frame of the change).
    struct Shown {
        std::string text;
        int frame;
    };
    std::vector<Shown> Roll(std::vector<Shown> seen = {}) {
        if (seen.empty()) seen.push_back({label->text, 0});
        for (int f = 1; f <= 120; ++f) {
            Frames(1);
            if (label->text != seen.back().text) seen.push_back({label->text, f});
        }
        return seen;
    }
    static std::vector<std::string> Texts(const std::vector<Shown>& s) {
        std::vector<std::string> t;
        for (const Shown& x : s) t.push_back(x.text);
        return t;
    }
    engine::UiText* label = nullptr;
};

TEST_F(Counter, RollsThroughTenthsOfTheChangeAndEndsOnTheNewAmount) {
    struct Case {
        uint64_t from, to;
        std::vector<std::string> shown;  // the first in the frame of the change
    };
    const Case cases[] = {
        {1000, 1100, {"1.01K", "1.02K", "1.03K", "1.04K", "1.05K", "1.06K", "1.07K", "1.08K", "1.09K", "1.1K"}},
        {1100, 1000, {"1.09K", "1.08K", "1.07K", "1.06K", "1.05K", "1.04K", "1.03K", "1.02K", "1.01K", "1K"}},
        // Below ten, one unit a step: six in-between figures for seven.
        {0, 7, {"1", "2", "3", "4", "5", "6", "7"}},
        // Exactly nine is still below ten, either way.
        {0, 9, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {20, 11, {"19", "18", "17", "16", "15", "14", "13", "12", "11"}},
        {500, 501, {"501"}},
        // 105 steps by 10 (truncated): ten in-between figures.
        {100, 205, {"110", "120", "130", "140", "150", "160", "170", "180", "190", "200", "205"}},
    };
    MakeCounter();
    Frames(1);
    for (const Case& c : cases) {
        money->SetMoney(c.from);
        Frames(30);  // any roll before has ended
        c.from < c.to ? money->AddMoney(c.to - c.from) : money->SpendMoney(c.from - c.to);
        EXPECT_EQ(Texts(Roll()), c.shown) << c.from << " -> " << c.to;
    }
}

TEST_F(Counter, ShowsAFigureEvery3HundredthsOfASecond) {
    MakeCounter();
    Frames(1);
    money->SetMoney(1000);
    money->AddMoney(100);
    const auto seen = Roll();
    ASSERT_EQ(seen.size(), 10u);
    // Waits end in the first frame at least 0.03 s on: two frames of 1/60 s each.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i].frame - seen[i - 1].frame, 2) << seen[i].text;
}

TEST_F(Counter, ANewChangeStopsTheRollAndRollsFromItsOwnOldAmount) {
    MakeCounter();
    Frames(1);
    money->SetMoney(1000);
    money->AddMoney(100);
    Frames(4);  // part way: 1.02K or 1.03K on the label
    money->AddMoney(100);  // 1100 -> 1200, though the label still shows less
    const auto seen = Texts(Roll({{label->text, 0}}));
    EXPECT_EQ(seen.front(), "1.11K");
    EXPECT_EQ(seen.back(), "1.2K");
    EXPECT_EQ(seen.size(), 10u);
    // An equal notification only stops a roll where it stands.
    money->AddMoney(100);
    Frames(3);
    const std::string stopped = label->text;
    money->UpdateMoney.Invoke(1300, 1300);
    Frames(30);
    EXPECT_EQ(label->text, stopped);
}

TEST_F(Counter, ShowsTheBalanceWhenEnabledAndHearsNothingWhileDisabled) {
    money->SetMoney(123456);
    MoneyCounter& counter = MakeCounter();
    Frames(1);
    EXPECT_EQ(label->text, "123.46K");  // the whole-number form of the balance
    // It listens rather than polls: a silent write shows only with an announcement.
    money->SetMoney(124460);
    Frames(30);
    EXPECT_EQ(label->text, "123.46K");
    counter.SetEnabled(false);
    EXPECT_FALSE(money->UpdateMoney.HasListeners());
    money->SpendMoney(1000);
    Frames(30);
    EXPECT_EQ(label->text, "123.46K");
    money->AddMoney(1000);
    counter.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(label->text, "124.46K");
    EXPECT_EQ(money->UpdateMoney.ListenerCount(), 1u);
}

TEST_F(Counter, AHugeBalanceRollsWithoutNegativeFigures) {
    MakeCounter();
    Frames(1);
    money->SetMoney(kMax - 1000);
    money->AddMoney(5000);  // saturates at the largest amount
    for (const std::string& t : Texts(Roll())) EXPECT_EQ(t.find('-'), std::string::npos) << t;
    EXPECT_EQ(label->text, MoneyService::AmountToString(double(kMax)));
}

// Many changes in one frame (every athlete paying in the same tick): each one's first figure
// is on the label at once, exactly as the amount's own text reads, also where consecutive
// figures lie a hair either side of a rounding boundary or cross into the next unit.
TEST_F(Counter, EveryChangeInAFrameShowsItsOwnFirstFigure) {
    struct Case {
        uint64_t from, step;
        int adds;
    };
    const Case cases[] = {
        {1000, 10, 400},           // whole hundredths of K: 1.01K, then a figure a step
        {1'004'900, 1, 300},       // 1.00M for many steps, over 1.005M to 1.01M
        {999'900, 7, 200},         // K into M
        {1'234'567'000, 55'555, 300},
        {0, 1, 30},                // below ten: one unit a step
        {990, 3, 20},              // plain digits into K
    };
    MakeCounter();
    Frames(1);
    for (const Case& c : cases) {
        money->SetMoney(c.from);
        Frames(30);
        uint64_t balance = c.from;
        for (int i = 0; i < c.adds; ++i) {
            money->AddMoney(c.step);
            const uint64_t first = c.step <= 9 ? balance + 1 : balance + c.step / 10;
            ASSERT_EQ(label->text, MoneyService::AmountToString(double(first))) << c.from << " +" << c.step << " #" << i;
            balance += c.step;
        }
        EXPECT_EQ(Texts(Roll()).back(), MoneyService::AmountToString(double(balance)));
    }
    // Someone else writing the label: the next figure is written again even where it reads
    // as the one before.
    money->SetMoney(2000);
    Frames(30);
    money->AddMoney(1);
    label->text = "else";
    money->AddMoney(1);
    EXPECT_EQ(label->text, "2K");
}

TEST_F(MoneyUi, CoinDingPlaysOneClipOnAShortLivedChildUnlessThereIsNone) {
    engine::SceneObject& o = scene.CreateObject("Chest");
    CoinDing& ding = o.Add<CoinDing>();
    ding.DoDing();
    ASSERT_NE(o.FindChild("Ding"), nullptr);
    EXPECT_EQ(SoundHolder::TakePlayedKeys(), std::vector<std::string>{"CoinDing"});
    Frames(60);
    EXPECT_EQ(o.FindChild("Ding"), nullptr);  // gone after its clip

    // No pack, an empty pack, an option without a clip, or effects switched off: nothing.
    auto check = [&](const char* why) {
        ding.DoDing();
        EXPECT_EQ(o.FindChild("Ding"), nullptr) << why;
        EXPECT_TRUE(SoundHolder::TakePlayedKeys().empty()) << why;
    };
    SoundSettings::SetSoundOn(false);
    check("effects off");
    SoundSettings::SetSoundOn(true);
    sounds->soundPacks[0].sounds[0].clip = nullptr;
    check("no clip");
    sounds->soundPacks[0].sounds.clear();
    check("empty pack");
    sounds->soundPacks.clear();
    check("no pack");
}

// ---- Money fly -----------------------------------------------------------------------------------

class Fly : public MoneyUi {
protected:
    void SetUp() override {
        MoneyUi::SetUp();
        engine::Templates::Register("test_badge", [](engine::Scene& s, engine::SceneObject* parent)
                                                      -> engine::SceneObject& {
            engine::SceneObject& b = s.CreateObject("Badge", parent);
            s.CreateObject("Label", &b).Add<engine::UiText>();
            return b;
        });
        engine::SceneObject& layer = scene.CreateObject("Layer");
        anim = &layer.Add<MoneyAnimation>();
        anim->_moneyTarget = &layer;
        anim->_moneyImage = "test_badge";
        Frames(1);
    }
    MoneyAnimation* anim = nullptr;
};

TEST_F(Fly, RisesToTheEndGrowingThenSinksBackShrinking) {
    anim->PlayMoneyUpAnim(1500, {100, 200, 7}, {300, 600, 9}, 2.0f);
    ASSERT_EQ(anim->BadgeCount(), 1);
    engine::SceneObject* badge = anim->_moneyTarget->FindChild("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->FindInChildren<engine::UiText>()->text, "$1.5K");
    EXPECT_EQ(badge->node().Position(), engine::Vec3(100, 200, 7));  // exactly the start
    EXPECT_EQ(badge->node().LocalScale(), engine::Vec3(0, 0, 0));

    Frames(15);  // 0.25 s: the top of the flight
    EXPECT_EQ(badge->node().Position(), engine::Vec3(300, 600, 0));
    EXPECT_EQ(badge->node().LocalScale(), engine::Vec3(2, 2, 2));
    Frames(15);  // sinking slowly at first (InCubic)
    EXPECT_GT(badge->node().Position().y, 500);
    Frames(14);
    EXPECT_TRUE(badge->ActiveSelf());
    Frames(1);  // 0.75 s after the start: back at the start, shrunk to nothing, idle
    EXPECT_EQ(badge->node().LocalScale(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(badge->node().Position(), engine::Vec3(100, 200, 0));
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_EQ(anim->coins.size(), 1u);
    // A ding when it leaves and one when it lands.
    EXPECT_EQ(Count(SoundHolder::TakePlayedKeys(), "CoinDing"), 2);
}

TEST_F(Fly, BadgesAreReusedInTheOrderTheyCameBack) {
    anim->PlayMoneyUpAnim(1, {0, 0, 0}, {0, 100, 0}, 1.0f);
    anim->PlayMoneyUpAnim(2, {0, 0, 0}, {0, 100, 0}, 1.0f);
    EXPECT_EQ(anim->BadgeCount(), 2);
    Frames(50);
    ASSERT_EQ(anim->coins.size(), 2u);
    engine::SceneObject* first = anim->coins.front().get();
    EXPECT_EQ(first->FindInChildren<engine::UiText>(true)->text, "$1");

    anim->PlayMoneyUpAnim(3, {0, 0, 0}, {0, 100, 0}, 1.0f);
    EXPECT_EQ(anim->BadgeCount(), 2);  // nothing new made
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->FindInChildren<engine::UiText>()->text, "$3");
    EXPECT_EQ(anim->coins.size(), 1u);
}

TEST_F(Fly, TheFlightsCallbacksRunInOrderBeforeTheBadgeGoesIdle) {
    std::vector<std::string> calls;
    engine::SceneObject* badge = nullptr;
    auto listening = anim->onAnimCompleted.Subscribe(
        [&] { calls.push_back(badge->ActiveSelf() ? "all, badge up" : "all, badge idle"); });
    anim->PlayMoneyUpAnim(
        5, {0, 0, 0}, {0, 100, 0}, 1.0f,
        [&] { calls.push_back(badge->ActiveSelf() ? "own, badge up" : "own, badge idle"); });
    badge = anim->_moneyTarget->FindChild("Badge");
    Frames(50);
    EXPECT_EQ(calls, (std::vector<std::string>{"all, badge up", "own, badge up"}));
}

// ---- Idle popup ------------------------------------------------------------------------------------

class Idle : public MoneyUi {
protected:
    void SetUp() override {
        MoneyUi::SetUp();
        engine::SceneObject& back = scene.CreateObject("Backdrop");
        backdrop = &back.Add<engine::Image>();
        engine::SceneObject& p = scene.CreateObject("Popup");
        text = &scene.CreateObject("Amount", &p).Add<engine::UiText>();
        popup = &p.Add<IdleResults>();
        popup->MoneyText = text;
        popup->BackgroundImage = backdrop;
        back.SetActive(false);
        p.SetActive(false);
        Frames(1);
    }
    bool PopupOn() const { return popup->object().ActiveSelf(); }
    bool BackdropOn() const { return backdrop->object().ActiveSelf(); }
    float Scale() const { return popup->node().LocalScale().x; }

    IdleResults* popup = nullptr;
    engine::Image* backdrop = nullptr;
    engine::UiText* text = nullptr;
};

TEST_F(Idle, OpensOverADarkenedBackdropAndClosesTheReverseWay) {
    popup->Open(2400);
    EXPECT_EQ(text->text, "+$2.4K");
    EXPECT_TRUE(PopupOn() && BackdropOn());
    EXPECT_EQ(Scale(), 0.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.5f);
    EXPECT_EQ(backdrop->color.r, 0.0f);

    // Open on an open popup: only the amount changes.
    popup->Open(0);
    EXPECT_EQ(text->text, "+$0");
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    popup->Close();
    Frames(30);
    EXPECT_FALSE(PopupOn());
    EXPECT_FALSE(BackdropOn());
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.0f);
    popup->Close();  // closed already: nothing
    Frames(30);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(PopupOn());
}

TEST_F(Idle, OpenDuringClosingKeepsBothOn) {
    popup->Open(100);
    Frames(30);
    popup->Close();
    Frames(10);
    popup->Open(200);
    EXPECT_TRUE(popup->IsOpen());
    Frames(40);  // both the closing and the opening tweens have ended
    EXPECT_TRUE(PopupOn());
    EXPECT_TRUE(BackdropOn());
    EXPECT_EQ(text->text, "+$200");
}

// ---- Money earned while away -----------------------------------------------------------------------

TEST_F(MoneyUi, AnAbsencePaysWholeSecondsFromTheMinimumUpToTheCap) {
    struct Case {
        double perSecond, away;
        uint64_t paid;
    };
    const Case cases[] = {
        {4, 600, 2400},
        {4, 600.9, 2400},        // whole seconds
        {4, 59.9, 0},            // below the minute
        {4, 60, 240},            // exactly the minute
        {4, 7200, 28800},        // the cap
        {4, 3 * 86400.0, 28800}, // a clock moved forwards pays at most the cap
        {4, -86400, 0},          // a clock moved backwards pays nothing
        {4, std::nan(""), 0},
        {0, 600, 0},
        {1e300, 600, kMax},  // saturates
        {10.0 / 3, 600, 2000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfflineEarnings::Earned(c.perSecond, c.away), c.paid) << c.perSecond << " for " << c.away;

    data->OfflineEarnings.MinSeconds = 10;
    data->OfflineEarnings.MaxSeconds = 100;
    EXPECT_EQ(OfflineEarnings::Earned(2, 10), 20u);
    EXPECT_EQ(OfflineEarnings::Earned(2, 500), 200u);
}

TEST_F(MoneyUi, OwedMoneyIsStoredDurablyAndPaidOnce) {
    // Athletes of levels 1 and 2 at a multiplier of 1.5: 9 + 18 a 3 s tick, 9 a second.
    data->Generators = {{1, 10, 6}, {2, 20, 12}};
    store.SetFloat(PrefKeys::MoneyMultiplier, 1.5f);
    PoolContainer& pool = scene.CreateObject("Pools").Add<PoolContainer>();
    for (int type : {0, 1}) {
        Generator& g = scene.CreateObject("Athlete").Add<Generator>();
        g.GeneratorType = type;
        pool.Generators.push_back(&g);
    }
    EXPECT_DOUBLE_EQ(OfflineEarnings::BaseIncomePerSecond(pool), 9.0);
    // The same board as saved (a level without a board reads it so): line 1 is locked, and
    // a level with no income in the configuration earns nothing.
    store.SetInt(PrefKeys::GeneratorLine(0), 1);
    store.SetInt(PrefKeys::GeneratorExists(0, 0), 1);
    store.SetInt(PrefKeys::GeneratorLevel(0, 0), 1);
    store.SetInt(PrefKeys::GeneratorExists(0, 1), 0);
    store.SetInt(PrefKeys::GeneratorExists(0, 2), 1);
    store.SetInt(PrefKeys::GeneratorLevel(0, 2), 2);
    store.SetInt(PrefKeys::GeneratorExists(0, 3), 1);
    store.SetInt(PrefKeys::GeneratorLevel(0, 3), 9);
    store.SetInt(PrefKeys::GeneratorLine(1), 0);
    store.SetInt(PrefKeys::GeneratorExists(1, 0), 1);
    store.SetInt(PrefKeys::GeneratorLevel(1, 0), 2);
    EXPECT_DOUBLE_EQ(OfflineEarnings::StoredIncomePerSecond(), 9.0);

    // Before the tutorial is over nothing is owed.
    OfflineEarnings::Returned(600, &pool);
    EXPECT_EQ(OfflineEarnings::Owed(), 0u);

    store.SetInt(PrefKeys::Tutorial, 1);
    OfflineEarnings::Returned(600, &pool);
    OfflineEarnings::Returned(100, nullptr);  // a second absence adds to the first
    EXPECT_EQ(OfflineEarnings::Owed(), 6300u);
    // Already saved: a store reopened from the backend (a killed process) still owes it.
    {
        engine::PrefStore reopened(backend);
        EXPECT_EQ(SplitValue::Combine(reopened.GetInt(PrefKeys::IdleMoney1), reopened.GetInt(PrefKeys::IdleMoney2)),
                  6300u);
    }

    money->SetMoney(kMax - 10);
    EXPECT_EQ(OfflineEarnings::Collect(), 6300u);
    EXPECT_EQ(money->GetMoney(), kMax);  // saturating
    EXPECT_EQ(OfflineEarnings::Owed(), 0u);
    EXPECT_EQ(OfflineEarnings::Collect(), 0u);
    engine::PrefStore reopened(backend);
    EXPECT_EQ(reopened.GetInt(PrefKeys::IdleMoney1), 0);
}

// ---- Sound switches ------------------------------------------------------------------------------------

TEST_F(MoneyUi, MusicSwitchedOffFadesOutOverHalfASecondAndBackIn) {
    SoundHolder::SoundPack track;
    track.key = "Soundtrack";
    track.sounds.push_back({engine::AudioClip::FromInt16("piece", 8000, 1, std::vector<int16_t>(80000, 0)), 0.8f});
    sounds->soundPacks.push_back(std::move(track));
    engine::SceneObject& o = scene.CreateObject("Sound");
    SoundtrackPlayer& music = o.Add<SoundtrackPlayer>();
    Frames(2);
    auto volume = [&] { return o.FindInChildren<engine::AudioSource>()->volume; };
    ASSERT_FLOAT_EQ(volume(), 0.8f);

    SoundSettings::SetMusicOn(false);
    EXPECT_FALSE(SoundSettings::MusicOn());
    Frames(15);
    EXPECT_NEAR(music.Gain(), 0.5f, 1e-4f);
    EXPECT_NEAR(volume(), 0.4f, 1e-4f);
    Frames(15);
    EXPECT_EQ(music.Gain(), 0.0f);
    EXPECT_EQ(volume(), 0.0f);
    SoundSettings::SetMusicOn(true);
    Frames(30);
    EXPECT_FLOAT_EQ(volume(), 0.8f);
    // Stored and saved: a store reopened from the backend has it.
    SoundSettings::SetSoundOn(false);
    engine::PrefStore reopened(backend);
    EXPECT_EQ(reopened.GetInt(PrefKeys::SoundOn, 1), 0);
    EXPECT_EQ(reopened.GetInt(PrefKeys::MusicOn, 0), 1);
}

}  // namespace
