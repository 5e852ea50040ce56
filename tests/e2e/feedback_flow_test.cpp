// Every action answers: refused presses say no and shake, the big moments have their own
// sounds and vibrations, through the real game binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "run_game.h"

using e2e::RunScript;
using e2e::TempDir;
using nlohmann::json;

namespace {

// Compares whole elements, so "No" does not count a longer name that merely contains it; `what`
// being json lets callers pass a plain string.
int Count(const json& list, const json& what) { return int(std::count(list.begin(), list.end(), what)); }

// Past the lessons, with `money`, and with athletes of the given levels on line 0.
std::string Board(int money, std::initializer_list<int> levels) {
    std::string s = "pref-int Tutorial 1\npref-int MoneyCount1 " + std::to_string(money) +
                    "\npref-int Generator_Line_0 1\n";
    // Seats fill from 0 in list order: {1, 1} writes Generator_0_0 and Generator_0_1, both at
    // level 1. An empty list opens the line with nobody on it.
    int seat = 0;
    for (int level : levels) {
        s += "pref-int Generator_0_" + std::to_string(seat) + "_Exists 1\n";
        s += "pref-int Generator_0_" + std::to_string(seat) + "_Level " + std::to_string(level) + "\n";
        ++seat;
    }
    // The pause saves the store, since a kill alone loses unsaved values; the relaunched game then
    // builds its board from it. The single frame gets past the loading screen, which would take
    // the first press.
    return s + "pause\nkill\nframes 1\n";
}

TEST(FeedbackFlow, PressesThatCannotActSayNoAndSpendNothing) {
    TempDir dir;
    auto d = Dumps(dir,
                   Board(20, {}) +
                       "dump\n"
                       "click BuyButton\n"
                       "click \"LineSign 1\"\n"
                       "click UpgradeSpeedButton\n"
                       "click UpgradeMoneyButton\n"
                       "wait 0.1\n"
                       "dump\n"
                       "wait 1\n"
                       "dump\n",
                   3);
    // A failure inside Dumps may leave fewer than three dumps, so stop before indexing them.
    if (HasFailure()) return;
    // Four presses, four refusals: the athlete, the line and both upgrades each cost more than the
    // balance of 20.
    EXPECT_EQ(Count(d[1]["sounds"], "No"), 4) << d[1]["sounds"];
    EXPECT_EQ(Count(d[1]["sounds"], "Buy"), 0) << d[1]["sounds"];
    EXPECT_EQ(d[1]["money"]["balance"], 20);
    EXPECT_EQ(d[1]["board"]["live"], 0);
    EXPECT_EQ(d[1]["board"]["lines"][1]["unlocked"], false);
    // A refusal is heard but not felt.
    EXPECT_EQ(d[1]["vibrations"], json::array());
    // Compared with the dump taken before the presses, so an upgrade that went through and changed
    // its price would show.
    EXPECT_EQ(d[1]["prices"], d[0]["prices"]);
}

TEST(FeedbackFlow, AMergeAndABuyAreHeardAndFelt) {
    TempDir dir;
    auto d = Dumps(dir,
                   Board(400, {1, 1}) +
                       "dump\n"
                       "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\n"
                       "wait 0.5\n"
                       "dump\n"
                       "click BuyButton\n"
                       "click \"LineSign 1\"\n"
                       "wait 0.2\n"
                       "dump\n",
                   3);
    if (HasFailure()) return;
    // Two level 1 athletes become one of level 2, on the seat the drag ended at.
    EXPECT_EQ(d[1]["board"]["lines"][0]["seats"][0], 2);
    EXPECT_EQ(Count(d[1]["sounds"], "Merge"), 1) << d[1]["sounds"];
    EXPECT_EQ(d[1]["vibrations"], json::array({25}));
    EXPECT_EQ(Count(d[2]["sounds"], "Buy"), 1) << d[2]["sounds"];
    EXPECT_EQ(Count(d[2]["sounds"], "No"), 1) << "the line costs more than is left";
    // A dump lists only what happened since the one before, so the merge's 25 is gone. The buy
    // gives the 15, and the refused line adds nothing.
    EXPECT_EQ(d[2]["vibrations"], json::array({15}));
}

}  // namespace
