// The car on the charger across the ends of a run, through the headless driver: its charge
// comes back with the board; a full car comes back full and waiting to be sent; a car is
// counted, and its reveal owed, from the moment it is sent, in one save; and however a run
// ends, the next one offers every counted car exactly once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "car_scripts.h"

namespace {

using nlohmann::json;

using e2e::Dumps;
using e2e::Fill;
using e2e::kSend;

int Pref(const json& d, const char* key) { return d["prefs"].contains(key) ? int(d["prefs"][key]["int"]) : 0; }

// A charge the player saw is there after a quit, and after a kill that followed a pause
// (the system's way of ending a paused game); the energy not yet moved in is not kept.
TEST(CarState, TheChargeOfTheCarComesBackAfterAQuitAndAKillAfterAPause) {
    for (const char* relaunch : {"quit", "pause\nresume\nkill"}) {
        SCOPED_TRACE(relaunch);
        e2e::TempDir dir;
        e2e::SeedStore(dir, {{"Tutorial", 1}});
        const std::string script = "wait 2\npref-int MoneyCount1 100000\nclick BuyButton\nclick BuyButton\nwait 20\n"
                                   "dump\n" + std::string(relaunch) + "\nframes 2\ndump\n";
        const std::vector<json> d = Dumps(dir, script, 2);
        if (HasFailure()) return;
        const uint64_t charge = d[0]["device"]["charge"];
        ASSERT_GT(charge, 0u);
        ASSERT_LT(charge, uint64_t(d[0]["device"]["capacity"]));
        EXPECT_EQ(d[1]["device"]["charge"], charge);
        EXPECT_EQ(d[1]["charger"]["energy"], 0.0);
    }
}

// The first car of the game filled and not yet sent: a quit, a pause (with the kill that may
// follow it) or the periodic checkpoint keep the full car, not a count without its reveal.
// After the relaunch the car is full and waiting; sending it opens the claim panel, and the
// car lands on its shelf.
TEST(CarState, AFullCarWaitingToBeSentComesBackFullAndItsRevealIsNotLost) {
    for (const char* relaunch : {"quit", "pause\nresume\nkill", "wait 31\nkill"}) {
        SCOPED_TRACE(relaunch);
        e2e::TempDir dir;
        e2e::SeedStore(dir, {{"Tutorial", 1}});
        const std::string script = Fill(0) + "dump\n" + relaunch +
                                   "\nwait 4\ndump\n"                           // 1: full again, waiting
                                   + kSend + "wait 2.5\ndump\n"                 // 2: the claim panel
                                   "click ClaimButton\nwait 8\ndump\n"          // 3: on its shelf
                                   "click OKButton\nwait 3\ndump\n";            // 4: play goes on, empty
        const std::vector<json> d = Dumps(dir, script, 5);
        if (HasFailure()) return;
        ASSERT_TRUE(d[0]["charger"]["endCharging"]);
        EXPECT_EQ(d[1]["screen"], "game");
        EXPECT_EQ(d[1]["device"]["charge"], d[1]["device"]["capacity"]);
        EXPECT_FALSE(d[1]["device"]["acceptsCharge"]);  // arrived, and full
        EXPECT_TRUE(d[1]["charger"]["endCharging"]);
        EXPECT_EQ(Pref(d[1], "CarLevelCount"), 0);  // counted when it is sent
        EXPECT_EQ(d[2]["screen"], "claim");
        EXPECT_EQ(Pref(d[2], "CarLevelCount"), 1);
        EXPECT_EQ(d[3]["collection"]["shelves"][0]["pos"], 1);
        EXPECT_EQ(d[4]["screen"], "game");
        EXPECT_EQ(d[4]["device"]["charge"], 0);
        EXPECT_EQ(Pref(d[4], "PendingNewCar"), 0);
    }
}

// Sending a car is a save point: a kill soon after it neither brings the full car back to be
// filled again nor loses the count. A second car of its level simply counts; the first one
// of a level is offered on the claim panel at the next start.
TEST(CarState, AKillRightAfterASendKeepsTheSend) {
    struct Case {
        int count;  // cars of car level 0 already sent
        const char* screenAfter;
    };
    for (const Case& c : {Case{1, "game"}, Case{0, "claim"}}) {
        SCOPED_TRACE(c.count);
        e2e::TempDir dir;
        e2e::SeedStore(dir, {{"Tutorial", 1}, {"CarLevelCount", c.count}, {"Collection_0_Pos", c.count}});
        const std::string script = Fill(0) + "dump\n" + kSend + "wait 1\nkill\nwait 3\ndump\n";
        const std::vector<json> d = Dumps(dir, script, 2);
        if (HasFailure()) return;
        ASSERT_TRUE(d[0]["charger"]["endCharging"]);
        EXPECT_EQ(Pref(d[1], "CarLevelCount"), c.count + 1);
        EXPECT_EQ(d[1]["screen"], c.screenAfter);
        EXPECT_EQ(d[1]["device"]["charge"], 0);
        EXPECT_EQ(Pref(d[1], "PendingNewCar"), c.count == 0 ? 1 : 0);
    }
}

// A full car saved while it waits (a pause), then a kill: the next run counts it once, when
// it is sent, exactly as a run without the kill does.
TEST(CarState, AFullCarSavedAndKilledIsCountedOnceLikeARunWithoutTheKill) {
    const auto countAfterSend = [](const std::string& end) {
        e2e::TempDir dir;
        e2e::SeedStore(dir, {{"Tutorial", 1}, {"CarLevelCount", 1}, {"Collection_0_Pos", 1}});
        // Time enough after the relaunch to fill a car again: the kept one is full already.
        const std::string refill = "wait " + std::to_string(e2e::FillSeconds(0)) + "\n";
        const std::vector<json> d = Dumps(dir, Fill(0) + end + refill + kSend + "wait 3\ndump\n", 1);
        return Pref(d[0], "CarLevelCount");
    };
    EXPECT_EQ(countAfterSend("pause\nresume\nkill\n"), 2);
    EXPECT_EQ(countAfterSend(""), 2);
}

// A quit while the claimed car drives onto its shelf offers it again at the next start; behind
// that panel the station stands still, so nothing completes that nobody sent.
TEST(CarState, BehindAClaimPanelOfferedAgainTheStationStandsStill) {
    e2e::TempDir dir;
    e2e::SeedStore(dir, {{"Tutorial", 1}});
    const std::string script = Fill(0) + kSend + "wait 2.5\nclick ClaimButton\nwait 1.5\nquit\n"
                               "wait 2\ndump\nwait 30\ndump\n";
    const std::vector<json> d = Dumps(dir, script, 2);
    if (HasFailure()) return;
    for (const json& at : d) {
        EXPECT_EQ(at["screen"], "claim");
        EXPECT_EQ(at["device"]["charge"], 0);
        EXPECT_FALSE(at["charger"]["endCharging"]);
        EXPECT_EQ(Pref(at, "CarLevel"), 0);
        EXPECT_EQ(Pref(at, "CarLevelCount"), 1);
    }
}

// A car that has taken its place on the shelf is stored there at once, and reported as
// collected only then: a kill after it (back in play, no save since) does not offer it again,
// and a kill while it is still on its way offers it again but reports it once.
TEST(CarState, ACarOnItsShelfIsStoredAtOnceAndReportedOnce) {
    struct Case {
        const char* afterClaim;
        int claims;  // claim panels the player answers
    };
    for (const Case& c : {Case{"wait 8\nclick OKButton\nwait 2.5\n", 1}, Case{"wait 1\n", 2}}) {
        SCOPED_TRACE(c.afterClaim);
        e2e::TempDir dir;
        e2e::SeedStore(dir, {{"Tutorial", 1}});
        std::string script = Fill(0) + kSend + "wait 2.5\nclick ClaimButton\n" + c.afterClaim + "kill\nwait 2\ndump\n";
        if (c.claims == 2) script += "click ClaimButton\nwait 8\nclick OKButton\nwait 3\ndump\n";
        const e2e::RunResult r = e2e::RunScript(dir, script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<json> d = r.Dumps();
        ASSERT_EQ(d.size(), size_t(c.claims)) << r.err;
        EXPECT_EQ(d[0]["screen"], c.claims == 1 ? "game" : "claim");
        EXPECT_EQ(d.back()["collection"]["shelves"][0]["pos"], 1);
        std::ifstream journal(dir / "data/analytics.jsonl");
        int completes = 0;
        for (std::string line; std::getline(journal, line);) completes += json::parse(line)["name"] == "complete";
        EXPECT_EQ(completes, 1);
    }
}

}  // namespace
