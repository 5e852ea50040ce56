// The first session keeps its pace: a player bot plays the real game headless through the
// finger (no upgrades, buys whenever it can, merges every pair, sends each full car a moment
// after it is full) and the moments of its session must fall in the target windows. Game
// time, so a run repeats exactly; the headless game plays the ~19 minutes to the next
// location in a few seconds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/sim/pacing_bot.h"

namespace {

using pacing::Timeline;

// The untapped session, up to the first new car level or to the next location.
Timeline Play(int stopAtCarLevel, double tapsPerSecond = 0) {
    pacing::Policy policy;
    policy.stopAtCarLevel = stopAtCarLevel;
    policy.tapsPerSecond = tapsPerSecond;
    policy.horizon = 40 * 60;
    return pacing::PlaySession(policy);
}

TEST(Pacing, TheFirstMinutesBuyAtOnceMergeSoonAndBringACarAMinute) {
    const Timeline t = Play(1);

    // 200 to start and a first athlete at 100: bought in the first frames.
    EXPECT_EQ(t.startBalance, 200u);
    EXPECT_EQ(t.firstPrice, 100u);
    ASSERT_GE(t.purchases.size(), 2u);
    EXPECT_LE(t.purchases[0], pacing::kFirstPurchaseBy);
    EXPECT_TRUE(pacing::kSecondPurchaseGap.Holds(t.SecondPurchaseGap())) << t.SecondPurchaseGap();
    EXPECT_GE(t.firstMergePossible, 0);
    EXPECT_LE(t.firstMergePossible, pacing::kFirstMergePossibleBy);
    // Every carry the bot made over a partner merged: the finger's path works.
    EXPECT_FALSE(t.merges.empty());
    EXPECT_EQ(t.missedMerges, 0);

    EXPECT_TRUE(pacing::kFirstFullCar.Holds(t.FirstFullCar())) << t.FirstFullCar();
    EXPECT_TRUE(pacing::kFirstNewCarLevel.Holds(t.FirstNewCarLevel())) << t.FirstNewCarLevel();
    // The first level's cars were all sent and full one after another.
    for (const pacing::CarFull& car : t.cars) EXPECT_EQ(car.carLevel, 0);
}

TEST(Pacing, EachCarLevelIsALittleSlowerAndTheNextLocationComesIn15To30Minutes) {
    const Timeline t = Play(0);

    EXPECT_TRUE(pacing::kFirstLocationChange.Holds(t.firstLocationChange)) << t.firstLocationChange;
    ASSERT_EQ(int(t.carLevelUps.size()), pacing::kFirstLocationCarLevels);
    auto by = t.GapsByLevel();
    for (int level = 1; level < pacing::kFirstLocationCarLevels; ++level) {
        SCOPED_TRACE("car level " + std::to_string(level));
        ASSERT_TRUE(by.count(level) && by.count(level - 1));
        const double slowdown = t.MedianGap(level) / t.MedianGap(level - 1);
        EXPECT_TRUE(pacing::kLevelSlowdown.Holds(slowdown)) << slowdown;
        // A new, bigger car never comes sooner than the last car of the level before.
        EXPECT_GT(by[level].front(), by[level - 1].back());
    }
    EXPECT_EQ(t.missedMerges, 0);
}

// Both players over the 45 minutes of the engagement targets: the one who buys no upgrades
// and the one who spends what they have (upgrades on a full board, lines when nothing else is
// affordable) each keep the first session's pace, always have something to do within 20 s,
// have nothing to do at most a fifth of the time and merge at least twice a minute, in every
// five minutes. (How full the board is stays a figure of the pacing tool: a player who merges
// every pair holds at most one athlete of each level below the top, so it cannot be three
// quarters full until the top level fills most seats.)
TEST(Pacing, BothPlayersStayBusyAndMergeTwiceAMinuteFor45Minutes) {
    const pacing::EngagementTargets targets;
    for (pacing::Player player : {pacing::Player::NoUpgrades, pacing::Player::Spender}) {
        SCOPED_TRACE(pacing::PlayerName(player));
        pacing::Policy policy;
        policy.player = player;
        policy.horizon = targets.until;
        policy.stopAtLocationChange = false;
        const Timeline t = pacing::PlaySession(policy);

        for (const std::string& miss : pacing::PacingMisses(t)) ADD_FAILURE() << miss;
        EXPECT_EQ(t.missedMerges, 0);
        ASSERT_GE(t.end, targets.until);
        for (const pacing::Figures& f : pacing::Windows(t.moments, t.merges, t.end, targets)) {
            SCOPED_TRACE("minutes " + pacing::Minutes(f.from) + "-" + pacing::Minutes(f.to));
            const pacing::Verdict v = pacing::Judge(f, targets);
            EXPECT_TRUE(v.idle) << f.idleShare;
            EXPECT_TRUE(v.wait) << f.longestWait;
            EXPECT_TRUE(v.merges) << f.mergesPerMinute;
        }
        // Both lines open within the stretch.
        EXPECT_EQ(t.unlocks.size(), 2u);
    }
}

// With lines no one can afford the first line's board fills up and stays full: the spender
// then buys upgrades, the cheaper first and the tap speed only down to its floor, and the
// other player buys none.
TEST(Pacing, OnAFullBoardOnlyTheSpenderBuysUpgrades) {
    nlohmann::json config = nlohmann::json::parse(content::EmbeddedGameDataJson());
    config["LinePrices"] = {1000000000000ull, 1000000000000ull};
    auto play = [&](pacing::Player player) {
        pacing::Policy policy;
        policy.player = player;
        policy.horizon = 8 * 60;
        policy.stopAtLocationChange = false;
        return pacing::PlaySession(policy, content::ParseGameData(config.dump(), "unaffordable lines"));
    };
    const Timeline spender = play(pacing::Player::Spender), quiet = play(pacing::Player::NoUpgrades);
    EXPECT_TRUE(spender.unlocks.empty());
    EXPECT_GT(spender.incomeUpgrades.size(), 3u);
    EXPECT_GT(spender.speedUpgrades.size(), 3u);
    // The floor of 0.5 s is reached from 1.5 s in steps of 0.05 s: 21 purchases at most.
    EXPECT_LE(spender.speedUpgrades.size(), 21u);
    EXPECT_TRUE(quiet.incomeUpgrades.empty());
    EXPECT_TRUE(quiet.speedUpgrades.empty());
    EXPECT_GT(spender.earned, quiet.earned);  // the income upgrades paid
}

TEST(Pacing, TappingTwiceASecondBringsTheCarsSooner) {
    const Timeline quiet = Play(1), tapped = Play(1, 2);
    ASSERT_GT(tapped.taps, 0);
    ASSERT_GT(quiet.FirstNewCarLevel(), 0);
    ASSERT_GT(tapped.FirstNewCarLevel(), 0);
    // Taps halve the charge interval while they go on: everything comes a good deal sooner.
    EXPECT_LT(tapped.FirstFullCar(), 0.8 * quiet.FirstFullCar());
    EXPECT_LT(tapped.FirstNewCarLevel(), 0.8 * quiet.FirstNewCarLevel());
}

}  // namespace

namespace {

// The engagement figures of a hand-written run: a short wait in the first minute, busy play,
// a long wait across the edge of the first window, busy play again.
TEST(Pacing, EngagementFiguresCountWaitsAcrossWindowsAndStartTheirTargetsLate) {
    using pacing::Moment;
    std::vector<Moment> moments;
    auto at = [&](double from, double to, bool idle, int athletes, int seats) {
        for (double t = from; t < to - 1e-9; t += 0.5) pacing::Record(moments, {t, 0.5, idle, true, athletes, seats});
    };
    at(0, 15, true, 1, 4);      // idle in the first minute: the share counts after it
    at(15, 170, false, 2, 4);   // half full; the fill counts from minute 3 on
    at(170, 270, false, 4, 4);  // full
    at(270, 300, true, 4, 4);   // a 40 s wait across the window's edge
    at(300, 310, true, 3, 4);   // (a new state, the same wait)
    at(310, 600, false, 3, 4);
    // Frames of one state are joined into one moment.
    EXPECT_EQ(moments.size(), 6u);
    const std::vector<double> merges{10, 100, 200, 305, 400};
    pacing::EngagementTargets targets;
    targets.until = 600;

    const std::vector<pacing::Figures> w = pacing::Windows(moments, merges, 600, targets);
    ASSERT_EQ(w.size(), 3u);  // 0-5, 5-10 and the whole run
    EXPECT_NEAR(w[0].idleShare, 30.0 / 240.0, 1e-9);
    EXPECT_NEAR(w[0].longestWait, 40, 1e-9);
    EXPECT_NEAR(w[1].longestWait, 40, 1e-9);  // the wait counts whole on both sides of the edge
    EXPECT_NEAR(w[0].fill, 1.0, 1e-9);        // minutes 3-5: full
    EXPECT_NEAR(w[1].fill, 0.75, 1e-9);
    EXPECT_EQ(w[0].merges, 3);
    EXPECT_NEAR(w[0].mergesPerMinute, 0.6, 1e-9);
    EXPECT_NEAR(w[2].idleShare, 40.0 / 540.0, 1e-9);
    EXPECT_NEAR(w[2].longestWait, 40, 1e-9);

    // Every window misses its merges; only the waits of 40 s miss as well.
    const std::vector<std::string> misses = pacing::EngagementMisses(moments, merges, 600, targets);
    EXPECT_EQ(misses.size(), 6u);
    targets.maxWait = 40;
    targets.minMergesPerMinute = 0.4;
    EXPECT_TRUE(pacing::EngagementMisses(moments, merges, 600, targets).empty());
    // A run that stops short of the stretch misses that too.
    EXPECT_EQ(pacing::EngagementMisses(moments, merges, 500, targets).size(), 1u);
}

}  // namespace
