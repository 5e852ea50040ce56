// The reward moment and the collection as a player meets them, through the headless driver:
// the first full car is claimed, drives onto its shelf and the game comes back as it was; the
// fifth car of a shelf completes it; the last car of a location moves the game on; the menu
// opens the collection; and a run killed in the room starts the next one in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "car_scripts.h"

namespace {

using nlohmann::json;

using e2e::Config;
using e2e::Dumps;

// Four athletes on the first line, a car of `level` full, a dump, and the car sent.
std::string FillAndSend(int level) { return e2e::Fill(level) + "dump\n" + e2e::kSend; }

bool Logged(const json& d, const std::string& line) {
    const json& log = d["log"];
    return std::find(log.begin(), log.end(), line) != log.end();
}

TEST(CollectionFlow, TheFirstFullCarIsClaimedSeenOnItsShelfAndPlayGoesOnAsItWas) {
    e2e::TempDir dir;
    const std::string script = FillAndSend(0) +
                               "wait 2.5\ndump\n"                  // 1: the claim panel
                               "click BackGround\nclick ClaimButton\nwait 0.3\n"
                               "click Blocker\ndump\n"  // 2: the iris closing
                               "wait 1.5\ndump\n"                  // 3: the room, the car driving in
                               "wait 4\ndump\n"                    // 4: on its shelf, with fireworks
                               "click OKButton\nwait 0.3\ndump\n"   // 5: the iris again
                               "wait 3\ndump\n";                   // 6: back in play
    const std::vector<json> d = Dumps(dir, script, 7);
    if (HasFailure()) return;

    EXPECT_EQ(d[0]["screen"], "game");
    EXPECT_EQ(d[1]["screen"], "claim");
    EXPECT_EQ(d[1]["levels"]["loaded"], "level_location_0");
    // The reveal puts the game's screen away, whichever it was.
    const std::string gamePanel = d[0]["ui"]["state"] == "Start" ? "StartPanel" : "TutorialPanel";
    EXPECT_EQ(d[0]["ui"]["panels"][gamePanel], "shown");
    EXPECT_EQ(d[1]["ui"]["panels"]["StartPanel"], "hidden");
    EXPECT_EQ(d[1]["ui"]["panels"]["TutorialPanel"], "hidden");
    EXPECT_EQ(d[2]["screen"], "transit");
    // Reported as collected when it has its place on the shelf, not before.
    EXPECT_EQ(d[2]["analytics"], json::array());
    EXPECT_EQ(d[3]["analytics"], json::array());
    EXPECT_TRUE(Logged(d[4], "LEVEL COMPLETE 1!"));
    EXPECT_EQ(d[4]["analytics"], json::parse(R"([{"event":"complete","level":1}])"));

    EXPECT_EQ(d[3]["screen"], "collection");
    EXPECT_EQ(d[3]["levels"]["loaded"], "level_collection");
    EXPECT_EQ(d[3]["collection"]["active"], 0);
    EXPECT_EQ(d[3]["collection"]["shelves"][0]["pos"], 0);  // still on its way
    EXPECT_EQ(d[3]["ui"]["texts"]["CollectionName"], Config().CollectionsNames[0]);
    EXPECT_EQ(d[4]["collection"]["shelves"][0]["pos"], 1);
    EXPECT_EQ(d[4]["collection"]["shelves"][0]["complete"], false);
    std::vector<std::string> sounds;
    for (size_t i = 1; i <= 4; ++i)
        for (const json& s : d[i]["sounds"]) sounds.push_back(s);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "NewCar"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Firework"), sounds.end());
    // Presses on the claim panel and on the closing iris are not taps on the station.
    EXPECT_EQ(std::count(d[2]["sounds"].begin(), d[2]["sounds"].end(), "Click"), 0) << d[2]["sounds"];

    EXPECT_EQ(d[5]["screen"], "transit");
    EXPECT_EQ(d[6]["screen"], "game");
    EXPECT_EQ(d[6]["levels"]["loaded"], "level_location_0");
    EXPECT_TRUE(Logged(d[5], "LEVEL START 1!") || Logged(d[6], "LEVEL START 1!"));
    EXPECT_EQ(d[5]["analytics"].size() + d[6]["analytics"].size(), 1u);
    EXPECT_EQ(d[6]["board"], d[0]["board"]);
    EXPECT_EQ(d[6]["ui"]["texts"]["BalanceLabel"].is_string(), true);

    // Both notifications reached the journal, one line each.
    std::ifstream journal(dir / "data/analytics.jsonl");
    std::vector<json> lines;
    for (std::string line; std::getline(journal, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "complete");
    EXPECT_EQ(lines[1]["name"], "start");
    EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
}

TEST(CollectionFlow, TheFifthCarCompletesItsShelfAndTheNextVisitOpensTheNext) {
    e2e::TempDir dir;
    e2e::SeedStore(dir, {{"Tutorial", 1}, {"CarLevel", 4}, {"Collection_0_Pos", 4}});
    const std::string script = FillAndSend(4) + "wait 2.5\nclick ClaimButton\nwait 8\ndump\n"  // 1: on the shelf
                               "click OKButton\nwait 2\nclick CollectionButton\nwait 1.5\ndump\n";  // 2: a visit
    const std::vector<json> d = Dumps(dir, script, 3);
    if (HasFailure()) return;
    EXPECT_EQ(d[1]["collection"]["shelves"][0], json::parse(R"({"pos":5,"complete":true})"));
    EXPECT_EQ(d[1]["milestone"], (json{{"kind", "shelf"}, {"text", Config().CollectionsNames[0]}}));
    EXPECT_EQ(d[0]["goals"]["shelf"], "4/5");
    EXPECT_EQ(d[2]["goals"]["shelf"], "0/5");  // the next shelf is the one being filled
    EXPECT_EQ(d[2]["screen"], "collection");
    EXPECT_EQ(d[2]["collection"]["active"], 1);
    EXPECT_EQ(d[2]["ui"]["texts"]["CollectionName"], Config().CollectionsNames[1]);
}

TEST(CollectionFlow, TheLastCarOfALocationMovesTheGameOnThroughTheIrisAndARelaunchStaysThere) {
    e2e::TempDir dir;
    const int last = Config().LastCollectionCarLevel[0];
    const int quota = Config().Devices[size_t(last)].CarLevelUpgradeCount;
    e2e::SeedStore(dir, {{"Tutorial", 1}, {"CarLevel", last}, {"CarLevelCount", quota - 1}, {"Collection_0", 1}, {"Collection_0_Pos", 5}});
    const std::string script = FillAndSend(last) + "wait 1.45\ndump\n"  // 1: the car left, the iris closing
                               "wait 2\ndump\n"                        // 2: the next location
                               "quit\nframes 2\ndump\n";               // 3: after a relaunch
    const std::vector<json> d = Dumps(dir, script, 4);
    if (HasFailure()) return;
    EXPECT_EQ(d[0]["levels"]["loaded"], "level_location_0");
    EXPECT_EQ(d[1]["screen"], "transit");
    for (size_t i = 2; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i]["screen"], "game");
        EXPECT_EQ(d[i]["levels"]["loaded"], "level_location_1");
        EXPECT_EQ(d[i]["levels"]["index"], 1);
        EXPECT_EQ(d[i]["charger"]["locationLevel"], 1);
        EXPECT_EQ(d[i]["charger"]["carLevel"], last + 1);
        EXPECT_EQ(d[i]["goals"]["carsToNextModel"], Config().Devices[size_t(last + 1)].CarLevelUpgradeCount);
    }
    // The new location greeted the player by its name, with its fanfare; a relaunch there
    // greets nobody.
    EXPECT_EQ(d[2]["milestone"], (json{{"kind", "location"}, {"text", Config().LocationsNames[1]}}));
    EXPECT_NE(std::find(d[2]["sounds"].begin(), d[2]["sounds"].end(), "NewLocation"), d[2]["sounds"].end());
    EXPECT_TRUE(d[3]["milestone"].is_null());
}

// The location moves on when its last car is full; the iris only carries the player there.
// A run that ends while it closes must not wake up in the old location with the new one's
// cars (and skip the new location at the next move).
TEST(CollectionFlow, ARunEndedWhileTheIrisClosesOnANewLocationStartsInIt) {
    const int last = Config().LastCollectionCarLevel[0];
    const int quota = Config().Devices[size_t(last)].CarLevelUpgradeCount;
    for (const char* relaunch : {"quit", "pause\nresume\nkill"}) {
        SCOPED_TRACE(relaunch);
        e2e::TempDir dir;
        e2e::SeedStore(dir, {{"Tutorial", 1}, {"CarLevel", last}, {"CarLevelCount", quota - 1}, {"Collection_0", 1},
                             {"Collection_0_Pos", 5}});
        const std::string script = FillAndSend(last) + "wait 1.45\ndump\n" + relaunch + "\nframes 2\ndump\n";
        const std::vector<json> d = Dumps(dir, script, 3);
        if (d.back().is_null()) continue;
        EXPECT_EQ(d[1]["screen"], "transit");
        EXPECT_EQ(d[1]["levels"]["loaded"], "level_location_0");
        EXPECT_EQ(d[2]["screen"], "game");
        EXPECT_EQ(d[2]["levels"]["loaded"], "level_location_1");
        EXPECT_EQ(d[2]["levels"]["index"], 1);
        EXPECT_EQ(d[2]["charger"]["locationLevel"], 1);
        EXPECT_EQ(d[2]["charger"]["carLevel"], last + 1);
    }
}

// A car revealed is the player's from that moment: a run that ends on the claim panel, or
// while the claimed car is still on its way to the shelf, offers it again at the next start,
// and it lands on its place as if nothing had happened. Once on its shelf it is not offered
// again.
TEST(CollectionFlow, ACarRevealedButNotYetOnItsShelfIsOfferedAgainAfterARelaunch) {
    struct Case {
        const char* moment;
        const char* relaunch;
    };
    for (const Case& c : {Case{"", "quit"}, Case{"", "kill"}, Case{"click ClaimButton\nwait 1.5\n", "quit"},
                          Case{"click ClaimButton\nwait 1.5\n", "pause\nresume\nkill"}}) {
        SCOPED_TRACE(std::string(c.moment) + c.relaunch);
        e2e::TempDir dir;
        e2e::SeedStore(dir, {{"Tutorial", 1}});
        const std::string script = FillAndSend(0) + "wait 2.5\n" + c.moment + "dump\n" + c.relaunch +
                                   "\nwait 2\ndump\n"                  // 2: the claim panel again
                                   "click ClaimButton\nwait 8\ndump\n"  // 3: on its shelf
                                   "click OKButton\nwait 3\nquit\nwait 2\ndump\n";  // 4: and that is the end of it
        const std::vector<json> d = Dumps(dir, script, 5);
        if (d.back().is_null()) continue;
        EXPECT_NE(d[1]["screen"], "game");
        EXPECT_EQ(d[1]["collection"]["shelves"][0]["pos"], 0);
        EXPECT_EQ(d[2]["screen"], "claim");
        EXPECT_EQ(d[2]["ui"]["panels"]["StartPanel"], "hidden");
        EXPECT_EQ(d[3]["screen"], "collection");
        EXPECT_EQ(d[3]["collection"]["shelves"][0]["pos"], 1);
        EXPECT_EQ(d[4]["screen"], "game");
        EXPECT_EQ(d[4]["collection"]["shelves"][0]["pos"], 1);
    }
}

TEST(CollectionFlow, TheMenuOpensTheCollectionWithOkAtOnceAndBrowses) {
    e2e::TempDir dir;
    const std::string script =
        "wait 2\nclick CollectionButton\nwait 1.5\ndump\n"  // 0
        "click RightButton\nframes 2\ndump\n"                // 1
        "click RightButton\nframes 2\ndump\n"                // 2
        "click LeftButton\nframes 2\ndump\n"                 // 3
        "click OKButton\nwait 1.5\ndump\n";                  // 4
    const std::vector<json> d = Dumps(dir, script, 5);
    if (HasFailure()) return;
    const int expected[] = {0, 1, 2, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d[i]["screen"], "collection");
        EXPECT_EQ(d[i]["collection"]["active"], expected[i]);
        EXPECT_EQ(d[i]["ui"]["texts"]["CollectionName"], Config().CollectionsNames[size_t(expected[i])]);
    }
    EXPECT_EQ(d[4]["screen"], "game");
    // Opening the collection claims nothing; coming back to play is a level start.
    EXPECT_EQ(d[0]["analytics"], json::array());
    EXPECT_EQ(d[4]["analytics"], json::parse(R"([{"event":"start","level":1}])"));
}

TEST(CollectionFlow, ARunKilledInTheRoomStartsTheNextOneInTheGame) {
    e2e::TempDir dir;
    e2e::SeedStore(dir, {{"Tutorial", 1}, {"LocationLevel", 2}, {"LastLevelIndex", 2}});
    // The store is flushed while the room is up (a pause), then the process dies.
    const std::string script = "wait 2\nclick CollectionButton\nwait 1.5\ndump\npause\nresume\nkill\nframes 2\ndump\n";
    const std::vector<json> d = Dumps(dir, script, 2);
    if (HasFailure()) return;
    EXPECT_EQ(d[0]["levels"]["loaded"], "level_collection");
    EXPECT_EQ(d[0]["prefs"]["LastLevelIndex"]["int"], d[0]["levels"]["index"]);  // the room's, after the locations
    EXPECT_EQ(d[1]["screen"], "game");
    EXPECT_EQ(d[1]["levels"]["loaded"], "level_location_2");
}

}  // namespace
