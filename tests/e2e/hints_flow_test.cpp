// What the game answers without being asked: a tap on the open ground leaves a ripple, a
// pair left waiting is shown by the swiping hand, and the first full car gets a hand on its
// control until it is sent, through the real game binary.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

using e2e::Dumps;
using e2e::TempDir;
using nlohmann::json;

namespace {

// The seats of one line, from seat 0; 0 leaves a seat empty.
std::string Line(int line, std::initializer_list<int> levels) {
    std::string s = "pref-int Generator_Line_" + std::to_string(line) + " 1\n";
    int seat = 0;
    for (int level : levels) {
        const std::string key = "Generator_" + std::to_string(line) + "_" + std::to_string(seat++);
        if (level > 0) s += "pref-int " + key + "_Exists 1\npref-int " + key + "_Level " + std::to_string(level) + "\n";
    }
    return s;
}

// A fresh launch past the lessons with 20 money (nothing is affordable) and line 0 as given.
std::string Board(std::initializer_list<int> levels, const std::string& more = "") {
    return "pref-int Tutorial 1\npref-int MoneyCount1 20\n" + Line(0, levels) + more + "pause\nkill\nframes 1\n";
}

// Three lines of the top level: the first car is full in about ten seconds.
std::string FullBoard(const std::string& more = "") {
    return "pref-int Tutorial 1\n" + Line(0, {6, 6, 6, 6}) + Line(1, {6, 6, 6, 6}) + Line(2, {6, 6, 6, 6}) + more +
           "pause\nkill\n";
}

// Points of the driver's 540 x 960 screen: the open court between the board and the
// station's plaza, and the backdrop far beyond the ground.
constexpr const char* kCourt = "tap 270 620\n";
constexpr const char* kBackdrop = "tap 520 850\n";

TEST(HintsFlow, ATapOnTheOpenGroundLeavesARippleThereAndATapOnATargetNone) {
    TempDir dir;
    struct Step {
        const char* what;
        std::string press;
        int ripples;
    };
    const Step steps[] = {
        {"BUY (refused)", "click BuyButton\n", 0},
        {"an athlete", "press-object \"Athlete 0-0\"\nrelease-object \"Athlete 0-0\"\n", 0},
        {"a locked line's sign", "press-object \"LineSign 1\"\nrelease-object \"LineSign 1\"\n", 0},
        {"the charge control", "press-object ChargeControl\nrelease-object ChargeControl\n", 0},
        {"the backdrop", kBackdrop, 0},
        {"the charging pillar (it hides the plaza behind)", "press-object Pillar\nrelease-object Pillar\n", 0},
        {"the court", kCourt, 1},
        {"the court again", kCourt, 2},
    };
    std::string script = Board({2});
    for (const Step& s : steps) script += s.press + "frames 1\ndump\n";
    auto d = Dumps(dir, script, std::size(steps));
    if (HasFailure()) return;
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(d[i]["feedback"]["ripples"], steps[i].ripples) << steps[i].what;
    EXPECT_EQ(d[0]["feedback"]["lastRipple"], nullptr);
    // On the ground, where the finger was: the middle of the court, between the board and the plaza.
    const json& at = d.back()["feedback"]["lastRipple"];
    ASSERT_TRUE(at.is_array()) << d.back()["feedback"];
    EXPECT_NEAR(at[0].get<float>(), 0, 0.3f);
    EXPECT_NEAR(at[1].get<float>(), 0.06f, 0.01f);
    EXPECT_GT(at[2].get<float>(), 5.0f);
    EXPECT_LT(at[2].get<float>(), 8.0f);
}

TEST(HintsFlow, AnEqualPairLeftAloneIsShownUntilThePressAndAgainAfterTheNextWait) {
    TempDir dir;
    auto d = Dumps(dir,
                   Board({2, 1, 2}) +
                       "wait 2.3\ndump\n"
                       "wait 0.3\ndump\n"
                       "wait 4\ndump\n" +
                       kCourt + "frames 1\ndump\n"
                       "wait 2.4\ndump\n"
                       "wait 0.2\ndump\n",
                   6);
    if (HasFailure()) return;
    const json pair = {{"from", "Athlete 0-2"}, {"to", "Athlete 0-0"}};
    EXPECT_EQ(d[0]["feedback"]["mergeHint"], nullptr) << "too soon";
    EXPECT_EQ(d[1]["feedback"]["mergeHint"], pair);
    EXPECT_EQ(d[2]["feedback"]["mergeHint"], pair) << "it stays while nothing is pressed";
    EXPECT_EQ(d[3]["feedback"]["mergeHint"], nullptr) << "a press sends it away";
    EXPECT_LT(d[3]["feedback"]["idle"].get<float>(), 0.1f);
    EXPECT_EQ(d[4]["feedback"]["mergeHint"], nullptr);
    EXPECT_EQ(d[5]["feedback"]["mergeHint"], pair) << "a new wait, a new hint";
}

TEST(HintsFlow, NoHintWithoutAPairThatCanMergeDuringTheLessonsOrBehindAPanel) {
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"no equal pair", Board({1, 2, 3})},
        {"a pair of the top level", Board({6, 0, 6})},
        {"the lessons running",
         "pref-int Tutorial 0\npref-int MoneyCount1 20\n" + Line(0, {2, 2}) + "pause\nkill\nframes 1\n"},
        {"the settings open", Board({2, 2}) + "wait 1\nclick SettingsButton\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto d = Dumps(dir, c.script + "wait 6\ndump\n", 1);
        if (HasFailure()) return;
        EXPECT_EQ(d[0]["feedback"]["mergeHint"], nullptr) << c.what;
        EXPECT_GT(d[0]["feedback"]["idle"].get<float>(), 5.0f) << c.what;
    }
}

TEST(HintsFlow, TheFirstFullCarHasAHandOnItsControlUntilSentAndNeverAfter) {
    TempDir dir;
    auto d = Dumps(dir,
                   FullBoard() +
                       "wait 2\ndump\n"
                       "wait 11\ndump\n"
                       // Still waiting after a relaunch: the hand again.
                       "quit\nwait 2\ndump\n"
                       "press-object ChargeControl\nrelease-object ChargeControl\nframes 2\ndump\n"
                       "kill\nwait 3\ndump\n",
                   5);
    if (HasFailure()) return;
    EXPECT_EQ(d[0]["feedback"]["sendHand"], false) << "not while charging";
    EXPECT_EQ(d[1]["charger"]["endCharging"], true);
    EXPECT_EQ(d[1]["feedback"]["sendHand"], true);
    EXPECT_EQ(d[2]["charger"]["endCharging"], true);
    EXPECT_EQ(d[2]["feedback"]["sendHand"], true);
    EXPECT_EQ(d[3]["feedback"]["sendHand"], false) << "gone at the send";
    EXPECT_EQ(d[4]["feedback"]["sendHand"], false) << "and after a relaunch";

    // One hand at a time: a pair left waiting gives way to the full car's hand.
    TempDir both;
    auto b = Dumps(both,
                   "pref-int Tutorial 1\n" + Line(0, {5, 5, 6, 6}) + Line(1, {6, 6, 6, 6}) + Line(2, {6, 6, 6, 6}) +
                       "pause\nkill\nwait 4\ndump\nwait 10\ndump\n",
                   2);
    if (HasFailure()) return;
    EXPECT_NE(b[0]["feedback"]["mergeHint"], nullptr);
    EXPECT_EQ(b[1]["feedback"]["sendHand"], true);
    EXPECT_EQ(b[1]["feedback"]["mergeHint"], nullptr);

    // A later full car, in a game that has sent one: no hand.
    TempDir later;
    auto e = Dumps(later, FullBoard("pref-int CarLevelCount 1\n") + "wait 14\ndump\n", 1);
    if (HasFailure()) return;
    EXPECT_EQ(e[0]["charger"]["endCharging"], true);
    EXPECT_EQ(e[0]["feedback"]["sendHand"], false);
}

}  // namespace
