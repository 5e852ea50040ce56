// The tap boost, the UI elements that block it, and the hold indicator.
#include <cmath>

#include "charging_fixture.h"
#include "game/charging/HoldVisual.h"

namespace charging_test {
namespace {

using TapBoost = ChargingGame;

// A point of the screen with no UI over it.
constexpr engine::Vec2 kOpenScreen{270, 480};

struct TapRhythm {
    const char* name;
    int periodFrames;
    bool staysBoosted;
};

TEST_F(TapBoost, TappingFasterThanHalfASecondKeepsTheBoostAndSlowerLetsItLapse) {
    for (const TapRhythm& r : {TapRhythm{"every 0.4 s", 24, true}, TapRhythm{"every 0.6 s", 36, false}}) {
        SCOPED_TRACE(r.name);
        scene.Clear();
        Build();
        MergedObj& athlete = Place(1, 0);
        Frames(1);
        EXPECT_FLOAT_EQ(charger->time, 3.0f);

        int baseFrames = 0, slowFrames = 0;
        std::vector<double> ticks;
        uint64_t balance = money->GetMoney();
        for (int f = 0; f < 360; ++f) {
            input().SetPointer(kOpenScreen, f % r.periodFrames == 0, true);
            Frames(1);
            if (charger->time == 3.0f) ++baseFrames;
            if (athlete.anim->speed == 1.0f) ++slowFrames;
            if (money->GetMoney() != balance) {
                ticks.push_back(scene.time().time);
                balance = money->GetMoney();
            }
            if (charger->time != 3.0f) EXPECT_FLOAT_EQ(charger->time, 1.5f);
        }
        if (r.staysBoosted) {
            EXPECT_EQ(baseFrames, 0);
            EXPECT_EQ(slowFrames, 0);
            // Six seconds at the boosted interval: a tick every 1.5 s.
            ASSERT_GE(ticks.size(), 3u);
            for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 1.5, 1.5 * kDt);
        } else {
            // Each gap of 0.6 s ends with about 0.1 s back at the base interval and speed.
            EXPECT_GT(baseFrames, 30);
            EXPECT_GT(slowFrames, 30);
            EXPECT_LT(baseFrames, 120);
        }
    }
}

TEST_F(TapBoost, ACountedTapTicksAndPlaysAndReadsTheStoredIntervalAgain) {
    Build();
    // With nothing stored, the first run stores the configured tap interval.
    EXPECT_FLOAT_EQ(Float(PrefKeys::WalkerSpeedTime), 1.5f);
    Place(1, 0);
    Frames(120);  // two seconds accumulated, below the base interval of three
    const uint64_t before = money->GetMoney();
    Sounds();
    TapAt(kOpenScreen);
    // The boosted interval is already below what accumulated: the charger ticks at once.
    EXPECT_EQ(money->GetMoney(), before + 10);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});
    EXPECT_FLOAT_EQ(taps->time, 1.5f);

    // An interval stored since the last tap (an upgrade) applies at the next one.
    GameStore::WriteFloat(PrefKeys::WalkerSpeedTime, 1.0f);
    TapAt(kOpenScreen);
    EXPECT_FLOAT_EQ(charger->time, 1.0f);
    EXPECT_FLOAT_EQ(taps->time, 1.0f);
}

TEST_F(TapBoost, PressesOverABlockingElementDoNotCountUntilItIsHidden) {
    Build();
    const engine::Vec2 onPanel = CenterOf(*panel);
    Sounds();
    // A touch: it enters on the press and leaves on the release.
    TapAt(onPanel);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FLOAT_EQ(charger->time, 3.0f);
    EXPECT_TRUE(taps->isClickAvailable);
    TapAt(kOpenScreen);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});

    // A mouse resting on the panel keeps taps blocked while it is there...
    Frames(60);
    input().SetPointer(onPanel, false, false);
    Frames(1);
    EXPECT_FALSE(taps->isClickAvailable);
    input().SetPointer(onPanel, true, false);
    Frames(1);
    input().SetPointer(onPanel, false, false);
    Frames(1);
    EXPECT_TRUE(Sounds().empty());
    // Hiding some other blocking element (a screen elsewhere) changes nothing...
    engine::SceneObject& other = scene.CreateObject("Other");
    other.Add<BlockClick>();
    Frames(1);
    other.SetActive(false);
    EXPECT_FALSE(taps->isClickAvailable);
    // ...until the panel is hidden: then the same press counts.
    panel->SetActive(false);
    EXPECT_TRUE(taps->isClickAvailable);
    input().SetPointer(onPanel, true, false);
    Frames(1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Click"});
    EXPECT_FLOAT_EQ(charger->time, 1.5f);
}

TEST_F(TapBoost, BlockClickFindsTheClickManagerOfAReloadedLocation) {
    Build();
    BlockClick* block = panel->Get<BlockClick>();
    ASSERT_EQ(block->clickManager.get(), taps);
    levels->SelectLevel(0, false);
    Frames(2);
    Refresh();
    EXPECT_EQ(block->clickManager.get(), taps);
    input().SetPointer(CenterOf(*panel), false, false);
    Frames(1);
    EXPECT_FALSE(taps->isClickAvailable);
}

class HoldIndicator : public ChargingGame {
protected:
    HoldVisual& Make(int segments) {
        auto& o = scene.CreateObject("Hold");
        auto& hold = o.Add<HoldVisual>();
        for (int i = 0; i < segments; ++i) {
            auto& s = scene.CreateObject("Segment " + std::to_string(i), &o);
            s.SetActive(false);
            hold.segments.emplace_back(s);
        }
        return hold;
    }
};

TEST_F(HoldIndicator, FourSegmentsOverFiveSecondsLightOneASecondAndHideAtTheEnd) {
    Build();
    HoldVisual& hold = Make(4);
    Frames(1);
    const double start = scene.time().time;
    hold.StartHolding(5.0f);
    std::vector<double> litAt(4, -1);
    double hiddenAt = -1;
    for (int f = 0; f < 400 && hiddenAt < 0; ++f) {
        for (size_t i = 0; i < 4; ++i)
            if (litAt[i] < 0 && hold.segments[i]->ActiveSelf()) litAt[i] = scene.time().time - start;
        if (!hold.object().ActiveSelf()) hiddenAt = scene.time().time - start;
        Frames(1);
    }
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(litAt[i], double(i), 2 * kDt) << "segment " << i;
    EXPECT_NEAR(hiddenAt, 5.0, 2 * kDt);
    // Hidden, it is empty again; a new fill shows it and starts from the first segment.
    for (auto& s : hold.segments) EXPECT_FALSE(s->ActiveSelf());
    hold.StartHolding(1.0f);
    EXPECT_TRUE(hold.object().ActiveSelf());
    EXPECT_TRUE(hold.segments[0]->ActiveSelf());
    EXPECT_FALSE(hold.segments[1]->ActiveSelf());
    hold.StopHolding();
    EXPECT_FALSE(hold.object().ActiveSelf());
    EXPECT_FALSE(hold.segments[0]->ActiveSelf());
}

TEST_F(HoldIndicator, ZeroSecondsHidesAtOnceAndLightsNothing) {
    Build();
    HoldVisual& hold = Make(3);
    Frames(1);
    hold.StartHolding(0.0f);
    EXPECT_FALSE(hold.object().ActiveSelf());
    for (auto& s : hold.segments) EXPECT_FALSE(s->ActiveSelf());
}

}  // namespace
}  // namespace charging_test
