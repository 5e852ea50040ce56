// voltmerge-sim as a designer uses it: its options, the configurations it refuses, what a
// run prints and writes, sweeps, and --check.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "content/gamedata_loader.h"
#include "game/economy/GameData.h"
#include "run_game.h"

namespace {

using nlohmann::json;

e2e::RunResult Sim(const e2e::TempDir& dir, const std::string& args) {
    const std::string out = dir / "sim.out", err = dir / "sim.err";
    const std::string cmd = std::string(VOLTMERGE_SIM_BINARY) + " " + args + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(cmd.c_str());
    e2e::RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = e2e::ReadFile(out);
    r.err = e2e::ReadFile(err);
    return r;
}

json Shipped() {
    return json::parse(e2e::ReadFile(std::string(VOLTMERGE_SOURCE_DIR) + "/content/gamedata.json"));
}

// The rows of the run's "Minutes" table.
int MinuteRows(const std::string& out) {
    static const std::regex row(R"(\n +\d+ +\S+ +\S+ +[0-9.]+ +\d+ %)");
    return int(std::distance(std::sregex_iterator(out.begin(), out.end(), row), std::sregex_iterator()));
}

TEST(Sim, OptionsAreItsOwnAndABadOneIsNamed) {
    e2e::TempDir dir;
    const struct {
        const char* args;
        int status;
        const char* said;  // on stdout for status 0, else on stderr
    } cases[] = {
        {"--help", 0, "--sweep"},
        {"--version", 0, "voltmerge-sim "},
        {"--bogus", 2, "--bogus"},
        {"--minutes", 2, "--minutes"},
        {"--step 0.5", 2, "--step takes seconds above 0 and at most 1/3"},
        {"--player lazy", 2, "--player"},
        {"--upgrades maybe", 2, "--upgrades"},
        {"--plot p.gif", 2, ".png or .svg"},
        {"--config /nonexistent.json", 2, "/nonexistent.json"},
        {"--sweep Devices[0].Capacity", 2, "FIELD=V1,V2"},
    };
    for (const auto& c : cases) {
        auto r = Sim(dir, c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.said), std::string::npos) << c.args << ": " << r.out << r.err;
    }
}

// Each configuration no designer can mean is refused before anything plays, once, with the
// file and the field, by the simulator as by the game.
TEST(Sim, BrokenConfigurationsAreRefusedNamingTheField) {
    e2e::TempDir dir;
    const struct {
        const char* what;
        std::function<void(json&)> edit;
        const char* field;
    } cases[] = {
        {"a car without its capacity", [](json& j) { j["Devices"][2].erase("Capacity"); }, "Devices[2].Capacity"},
        {"an empty car", [](json& j) { j["Devices"][0]["Capacity"] = 0; }, "Devices[0].Capacity"},
        {"a negative charge interval", [](json& j) { j["BaseChargeTime"] = -3; }, "BaseChargeTime"},
        {"a charge interval of 0", [](json& j) { j["BaseChargeTime"] = 0; }, "BaseChargeTime"},
        {"a reward window inside out", [](json& j) { j["OfflineEarnings"]["MinSeconds"] = 9000; },
         "OfflineEarnings.MinSeconds"},
        {"a location ending past the cars", [](json& j) { j["LastCollectionCarLevel"].back() = 99; },
         "LastCollectionCarLevel[2]"},
        {"location ends out of order", [](json& j) { j["LastCollectionCarLevel"][1] = 3; }, "LastCollectionCarLevel[1]"},
        {"no car quota", [](json& j) { j["Devices"][1]["CarLevelUpgradeCount"] = 0; }, "Devices[1].CarLevelUpgradeCount"},
        {"an unknown template", [](json& j) { j["DevicesTemplates"][0] = "car_99"; }, "DevicesTemplates[0]"},
        {"a misspelt key", [](json& j) { j["Devices"][0]["Capcity"] = j["Devices"][0]["Capacity"]; },
         "Devices[0].Capcity\": unknown field; did you mean \"Capacity\"?"},
    };
    const std::string path = dir / "designer.json";
    for (const auto& c : cases) {
        json j = Shipped();
        c.edit(j);
        std::ofstream(path) << j.dump(2);
        auto r = Sim(dir, "--minutes 1 --config '" + path + "'");
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(path + ": field \"" + c.field), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": said once: " << r.err;
        EXPECT_EQ(r.out, "") << c.what << ": nothing played";
    }
}

TEST(Sim, ARunPrintsItsMilestonesAndMinutesAndWritesItsFiles) {
    e2e::TempDir dir;
    auto r = Sim(dir, "--minutes 5 --player session --csv '" + (dir / "csv") + "' --json '" + (dir / "run.json") +
                          "' --plot '" + (dir / "plot.svg") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* said : {"first athlete bought", "first merge", "first full car", "car level 1",
                             "Engagement", "Where the time went", "Upgrades (0 bought)", "plot written to"})
        EXPECT_NE(r.out.find(said), std::string::npos) << said << "\n" << r.out;
    EXPECT_EQ(MinuteRows(r.out), 5) << r.out;

    const json run = json::parse(e2e::ReadFile(dir / "run.json"));
    ASSERT_EQ(run["minutes"].size(), 5u);
    EXPECT_EQ(run["settings"]["player"], "session");
    // The money only grows where nothing was bought: what was earned never falls.
    for (size_t i = 1; i < 5; ++i) EXPECT_GE(run["minutes"][i]["earned"], run["minutes"][i - 1]["earned"]);
    EXPECT_GT(run["minutes"][4]["offlinePerHour"].get<double>(), 0) << "an hour away from a board pays";
    const std::string csv = e2e::ReadFile(dir / "csv/minutes.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6) << csv;
    EXPECT_NE(e2e::ReadFile(dir / "csv/milestones.csv").find("car level,1,"), std::string::npos);
    const std::string svg = e2e::ReadFile(dir / "plot.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("car level 1"), std::string::npos) << "the milestones are on the plot";
}

// The idle player buys what it can on each visit, once a minute, and leaves the game alone
// in between.
TEST(Sim, TheIdlePlayerLooksInOnceAMinute) {
    e2e::TempDir dir;
    auto r = Sim(dir, "--minutes 4 --player idle --json '" + (dir / "idle.json") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const json run = json::parse(e2e::ReadFile(dir / "idle.json"));
    EXPECT_LT(run["firstPurchase"].get<double>(), 1);
    const double second = run["secondPurchase"];
    EXPECT_GE(second, 60) << "nothing bought between visits";
    EXPECT_LT(second, 66) << "the second visit";
    EXPECT_GE(run["purchases"].get<int>(), 3) << "later visits buy too";
}

// A configuration that is valid but can never get going plays, and says why.
TEST(Sim, ARunThatNeverGetsGoingSaysWhy) {
    e2e::TempDir dir;
    json j = Shipped();
    j["initialMoneyAmount"] = 50;
    std::ofstream(dir / "poor.json") << j.dump();
    auto r = Sim(dir, "--minutes 1 --check --config '" + (dir / "poor.json") + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("Nothing was ever bought: the game starts with 50 and the first athlete costs 100"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("first purchase (possible at once): never"), std::string::npos) << r.err;
}

// One row per value, each played in its own process, each the same run it would be alone.
TEST(Sim, ASweepPrintsARowPerVariantAndAGridForTwo) {
    e2e::TempDir dir;
    // The shipped first car's capacity second among four rising ones.
    const uint64_t shipped = content::LoadEmbeddedGameData()->Devices[0].Capacity;
    const std::vector<std::string> values{std::to_string(shipped / 2), std::to_string(shipped),
                                          std::to_string(shipped * 3 / 2), std::to_string(shipped * 2)};
    auto r = Sim(dir, "--minutes 3 --player session --csv '" + (dir / "sweep") + "' --json '" + (dir / "sweep.json") +
                          "' --sweep 'Devices[0].Capacity=" + values[0] + "," + values[1] + "," + values[2] + "," +
                          values[3] + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string csv = e2e::ReadFile(dir / "sweep/sweep.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5) << csv;
    const json runs = json::parse(e2e::ReadFile(dir / "sweep.json"));
    ASSERT_EQ(runs.size(), 4u);
    std::vector<double> firstCar;
    for (const std::string& v : values) {
        const std::string label = std::string("Devices[0].Capacity=") + v;
        EXPECT_NE(r.out.find("  " + label + " "), std::string::npos) << r.out;
        EXPECT_NE(csv.find("\"" + label + "\","), std::string::npos) << csv;
        firstCar.push_back(runs[firstCar.size()]["firstFullCar"].get<double>());
        EXPECT_NE(runs[firstCar.size() - 1]["config"].get<std::string>().find(label), std::string::npos);
    }
    // A bigger car takes longer to fill.
    EXPECT_TRUE(std::is_sorted(firstCar.begin(), firstCar.end()) && firstCar.front() < firstCar.back()) << csv;
    // The shipped capacity played alone is the same run as its row.
    auto alone = Sim(dir, "--minutes 3 --player session --json '" + (dir / "alone.json") + "'");
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_DOUBLE_EQ(json::parse(e2e::ReadFile(dir / "alone.json"))["firstFullCar"].get<double>(), firstCar[1]);

    auto grid = Sim(dir, "--minutes 1 --sweep 'Devices[0].Capacity=300,600' --sweep BaseChargeTime=2,3");
    ASSERT_EQ(grid.status, 0) << grid.err;
    EXPECT_NE(grid.out.find("Devices[0].Capacity=600 BaseChargeTime=2"), std::string::npos) << grid.out;
    EXPECT_EQ(std::count(grid.out.begin(), grid.out.end(), '\n'), 2 + 1 + 4 + 1) << grid.out;

    for (const auto& [sweep, said] : {std::pair{"'Devices[0].Capcity=1'", "did you mean \"Capacity\"?"},
                                      std::pair{"'Devices[99].Capacity=1'", "[99] is past the end"},
                                      std::pair{"'Devices[0].Capacity=0,420'", "is 0; a car needs a capacity"}}) {
        auto bad = Sim(dir, std::string("--minutes 1 --sweep ") + sweep);
        EXPECT_EQ(bad.status, 1) << sweep;
        EXPECT_NE(bad.err.find(said), std::string::npos) << sweep << ": " << bad.err;
    }
}

// --check names every miss and says so in its status; a table met exits 0.
TEST(Sim, CheckExitsOneNamingEachMissedTarget) {
    e2e::TempDir dir;
    std::ofstream(dir / "targets.json") << R"({"tables": [{"name": "opening", "player": "session", "targets": [
        {"moment": "first purchase", "target": "at once", "measure": "firstPurchase", "max": 0.1},
        {"moment": "first full car", "target": "within 10 s", "measure": "firstFullCar", "max": 10}]}]})";
    auto missed = Sim(dir, "--minutes 2 --player session --check --targets '" + (dir / "targets.json") + "'");
    EXPECT_EQ(missed.status, 1);
    EXPECT_NE(missed.out.find("ok   first purchase"), std::string::npos) << missed.out;
    EXPECT_NE(missed.err.find("1 target missed:\n  opening: first full car (within 10 s): "), std::string::npos)
        << missed.err;
    EXPECT_EQ(missed.err.find("first purchase"), std::string::npos) << missed.err;

    std::ofstream(dir / "met.json") << R"({"tables": [{"name": "opening", "player": "greedy", "upgrades": true,
        "targets": [{"moment": "first purchase", "measure": "firstPurchase", "max": 0.1}]}]})";
    auto met = Sim(dir, "--minutes 1 --player session --check --targets '" + (dir / "met.json") + "'");
    EXPECT_EQ(met.status, 0) << met.err;
    EXPECT_NE(met.out.find("greedy player, upgrades on"), std::string::npos) << "the table's own player played";

    std::ofstream(dir / "bad.json") << R"({"tables": [{"name": "x", "player": "greedy", "targets": [
        {"moment": "m", "measure": "firstFullCra", "max": 1}]}]})";
    auto bad = Sim(dir, "--minutes 1 --check --targets '" + (dir / "bad.json") + "'");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("tables[0].targets[0].measure\": unknown measure \"firstFullCra\""), std::string::npos)
        << bad.err;
}

// The shipped content against the shipped targets: every target gets its verdict, and the
// status says whether any missed.
TEST(Sim, CheckHoldsTheShippedContentToTheShippedTargets) {
    e2e::TempDir dir;
    auto r = Sim(dir, "--check");
    const json targets = json::parse(e2e::ReadFile(std::string(VOLTMERGE_SOURCE_DIR) + "/content/pacing_targets.json"));
    size_t count = 0;
    for (const json& table : targets["tables"]) count += table["targets"].size();
    static const std::regex verdict(R"(\n  (ok  |MISS) )");
    const auto verdicts = size_t(std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), verdict), std::sregex_iterator()));
    EXPECT_EQ(verdicts, count) << r.out;
    const bool missed = r.out.find("\n  MISS ") != std::string::npos;
    EXPECT_EQ(r.status, missed ? 1 : 0) << r.err;
    // The first session's pacing holds on the shipped content.
    EXPECT_EQ(r.out.find("MISS first"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("MISS each later car level"), std::string::npos) << r.out;
}

// A recording, as the window writes one: the store it began from, a fresh launch, then
// the finger frame by frame (buy twice, carry the second athlete onto the first).
std::string Recording() {
    std::string r = "# Voltmerge recording\nprefs-clear\npref-int Tutorial 1\npref-int MoneyCount1 300\nprefs-save\nkill\nframes 1\n";
    const std::string buy = "press 270 105\nrelease 270 105\nframes 30\n";
    r += buy + buy + "frames 60\npress 213.6 250\n";
    for (int i = 1; i <= 10; ++i) r += "move " + std::to_string(213.6 - 11.28 * i) + " 250\n";
    r += "frames 4\nrelease 100.8 250\nframes 5400\npress 288 772\nrelease 288 772\nframes 600\ndump\nquit\n";
    return r;
}

// --replay plays the recording with the shipped numbers, exactly as the driver plays it, and
// with a designer's: where the board came out otherwise, a press on an athlete that is not
// there is skipped and counted.
TEST(Sim, AReplayPutsTheMilestonesOfBothConfigurationsSideBySide) {
    e2e::TempDir dir;
    std::ofstream(dir / "session.script") << Recording();
    json j = Shipped();
    j["initialGeneratorSpawnPrice"] = 150;  // one athlete where the recording bought two
    std::ofstream(dir / "dear.json") << j.dump();
    auto r = Sim(dir, "--replay '" + (dir / "session.script") + "' --config '" + (dir / "dear.json") + "' --json '" +
                          (dir / "replay.json") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("gamedata.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("dear.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("first athlete bought"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("first car sent"), std::string::npos) << r.out;
    const json runs = json::parse(e2e::ReadFile(dir / "replay.json"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]["purchases"], 2);
    EXPECT_EQ(runs[0]["skippedPresses"], 0);
    EXPECT_EQ(runs[1]["purchases"], 1);
    EXPECT_EQ(runs[1]["skippedPresses"], 1) << "the carry of an athlete that was never bought";
    EXPECT_EQ(runs[1]["unplayableLines"], 0);

    // The shipped numbers' replay is the driver's own run of the recording.
    auto played = e2e::RunScriptFile(dir, dir / "session.script");
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_FALSE(played.Dumps().empty());
    EXPECT_EQ(played.Dumps().back()["money"]["balance"], runs[0]["endBalance"]);
}

}  // namespace
