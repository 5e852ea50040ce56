// A first session played through the real game binary: buy, pause, merge, watch the car
// charge, then lose the process and come back to the board as it was last written.
#include <gtest/gtest.h>

#include "run_game.h"

using e2e::RunScript;
using e2e::TempDir;
using nlohmann::json;

namespace {

json Seats(const json& dump, int line) { return dump["board"]["lines"][size_t(line)]["seats"]; }

TEST(BoardFlow, AnOccupiedSeatStillAnswersToItsName) {
    TempDir dir;
    // Seat 0-0 is hidden under its athlete; dropping the second athlete on it by name merges.
    auto r = RunScript(dir,
                       "pref-int MoneyCount1 2000\n"
                       "frames 1\n"  // the loading screen's frame: it takes every press
                       "click BuyButton\n"
                       "click BuyButton\n"
                       "wait 1\n"
                       "drag-object \"Athlete 0-1\" \"Seat 0-0\" 0.5\n"
                       "wait 0.5\n"
                       "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.Dumps();
    ASSERT_EQ(d.size(), 1u) << r.out;
    EXPECT_EQ(Seats(d[0], 0), json::parse("[2, null, null, null]"));
}

}  // namespace

TEST(BoardFlow, AKilledGameComesBackWithTheBoardAsLastFlushed) {
    TempDir dir;
    auto r = RunScript(dir,
                       "dump\n"
                       "frames 1\n"  // the loading screen's frame: it takes every press
                       // 200 to start, the first athlete costs 100 and the second 111: the
                       // second purchase waits for two charge ticks of income.
                       "click BuyButton\n"
                       "wait 7\n"
                       "click BuyButton\n"
                       "wait 0.5\n"  // the balance label has rolled down to the new balance
                       "dump\n"
                       // The pause saves the board and flushes the store; nothing writes
                       // it again in the next 30 seconds of play.
                       "pause\n"
                       "resume\n"
                       "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\n"
                       "wait 1\n"
                       "dump\n"
                       "wait 20\n"
                       "dump\n"
                       "kill\n"
                       "frames 1\n"  // the relaunched level restores its board before its first frame
                       "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.Dumps();
    ASSERT_EQ(d.size(), 5u) << r.out;
    const json &fresh = d[0], &bought = d[1], &merged = d[2], &later = d[3], &relaunched = d[4];

    // A fresh start: line 0 open and empty, the others locked behind their signs.
    EXPECT_EQ(Seats(fresh, 0), json::parse("[null, null, null, null]"));
    EXPECT_EQ(fresh["board"]["lines"][1]["unlocked"], false);
    EXPECT_EQ(fresh["board"]["lines"][2]["unlocked"], false);
    EXPECT_EQ(fresh["board"]["live"], 0);
    EXPECT_EQ(fresh["money"]["balance"], 200);
    EXPECT_EQ(fresh["ui"]["texts"]["BuyPrice"], "$100");
    EXPECT_TRUE(fresh["ui"]["texts"].contains("LineSign 1"));
    EXPECT_TRUE(fresh["ui"]["texts"].contains("LineSign 2"));

    // Two purchases fill the first two seats; the price has grown by 11, then by 22.
    EXPECT_EQ(Seats(bought, 0), json::parse("[1, 1, null, null]"));
    EXPECT_EQ(bought["board"]["live"], 2);
    EXPECT_EQ(bought["prices"]["athlete"], 133);
    EXPECT_EQ(bought["ui"]["texts"]["BuyPrice"], "$133");
    EXPECT_EQ(bought["ui"]["texts"]["BalanceLabel"], std::to_string(bought["money"]["balance"].get<uint64_t>()));

    // The athlete carried from seat 1 onto seat 0 becomes one level-2 athlete on seat 0.
    EXPECT_EQ(Seats(merged, 0), json::parse("[2, null, null, null]"));
    EXPECT_EQ(merged["board"]["live"], 1);

    // Pulses reach the charger and the car on it charges.
    EXPECT_GT(later["device"]["charge"].get<uint64_t>(), merged["device"]["charge"].get<uint64_t>());
    EXPECT_LE(later["device"]["charge"].get<uint64_t>(), later["device"]["capacity"].get<uint64_t>());

    // Killed without a quit, within 30 seconds of the pause: the merge was never written, so
    // the board is the one the pause flushed, two level-1 athletes, and the store holds the
    // balance of that moment.
    EXPECT_EQ(Seats(relaunched, 0), json::parse("[1, 1, null, null]"));
    EXPECT_EQ(relaunched["board"]["live"], 2);
    EXPECT_EQ(relaunched["prefs"]["Generator_0_1_Exists"]["int"], 1);
    EXPECT_EQ(relaunched["prefs"]["Generator_0_1_Level"]["int"], 1);
    EXPECT_EQ(relaunched["prefs"]["GeneratorPriceNum"]["int"], 2);
    EXPECT_EQ(relaunched["board"]["lines"][1]["unlocked"], false);
    EXPECT_EQ(relaunched["device"]["charge"], 0);
}

// The phone's system kills a game it has paused, and a crash gives no pause at all: what
// the player did before either must come back.
TEST(BoardFlow, AKillAfterAPauseOrHalfAMinuteOfPlayKeepsTheBoardOnScreen) {
    const struct {
        const char* then;  // after the merge, before the kill
        const char* what;
    } cases[] = {
        {"pause\n", "a pause"},
        {"focus off\n", "a focus loss"},
        {"wait 31\n", "half a minute of play"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto r = RunScript(dir, std::string("pref-int MoneyCount1 2000\n"
                                            "frames 1\n"  // the loading screen's frame
                                            "click BuyButton\n"
                                            "click BuyButton\n"
                                            "wait 1\n"
                                            "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\n"
                                            "wait 0.5\n"
                                            "dump\n") +
                                    c.then +
                                    "kill\n"
                                    "frames 1\n"
                                    "dump\n");
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
        auto d = r.Dumps();
        ASSERT_EQ(d.size(), 2u) << c.what << ": " << r.out;
        EXPECT_EQ(Seats(d[0], 0), json::parse("[2, null, null, null]")) << c.what;
        EXPECT_EQ(Seats(d[1], 0), Seats(d[0], 0)) << "after " << c.what;
        EXPECT_EQ(d[1]["board"]["live"], 1) << c.what;
    }
}

TEST(BoardFlow, SignsAndAthletesAnswerToTheirStableNames) {
    TempDir dir;
    auto r = RunScript(dir,
                       "pref-int MoneyCount1 2000\n"
                       "frames 1\n"  // the loading screen's frame
                       "click BuyButton\n"
                       "frames 1\n"
                       // Bought: the sign is gone and line 1's seats take athletes.
                       "click \"LineSign 1\"\n"
                       "frames 40\n"
                       "dump\n"
                       // A press on the athlete of seat 0-0 and a drag onto a free seat of
                       // the new line moves it there.
                       "drag-object \"Athlete 0-0\" \"Seat 1-2\" 0.5\n"
                       "wait 0.5\n"
                       "dump\n"
                       // An empty seat has no athlete to aim at.
                       "press-object \"Athlete 0-0\"\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no object named \"Athlete 0-0\""), std::string::npos) << r.err;
    auto d = r.Dumps();
    ASSERT_EQ(d.size(), 2u) << r.out << r.err;
    EXPECT_EQ(d[0]["board"]["lines"][1]["unlocked"], true);
    EXPECT_FALSE(d[0]["ui"]["texts"].contains("LineSign 1"));
    EXPECT_TRUE(d[0]["ui"]["texts"].contains("LineSign 2"));
    EXPECT_EQ(d[0]["prefs"]["Generator_Line_1"]["int"], 1);
    EXPECT_EQ(Seats(d[1], 0), json::parse("[null, null, null, null]"));
    EXPECT_EQ(Seats(d[1], 1), json::parse("[null, null, 1, null]"));
    EXPECT_EQ(d[1]["board"]["live"], 1);
}
