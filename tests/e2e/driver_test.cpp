#include <gtest/gtest.h>

#include <algorithm>

#include "run_game.h"

using e2e::RunScript;
using e2e::TempDir;

TEST(Driver, QuitSavesTheStoreAndKillLosesWhatWasNotSaved) {
    TempDir dir;
    auto r = RunScript(dir,
                       "pref-int Kept 7\n"
                       "pref-float KeptF 0.1\n"
                       "quit\n"
                       "pref-int Lost 1\n"
                       "pref-int Kept 8\n"
                       "kill\n"
                       "dump\n",
                       "--scene demo");  // the store alone: the game wipes it at a quit before its tutorial ends
    ASSERT_EQ(r.status, 0) << r.err;
    auto dumps = r.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    const auto& prefs = dumps[0]["prefs"];
    EXPECT_EQ(prefs["Kept"]["int"], 7);
    // The float reads back as the very same 32-bit value.
    EXPECT_EQ(prefs["KeptF"]["float"].get<double>(), double(0.1f));
    EXPECT_FALSE(prefs.contains("Lost"));
    for (const char* section : {"frame", "time", "prefs", "sounds", "log"})
        EXPECT_TRUE(dumps[0].contains(section)) << section;
}

TEST(Driver, TimeAdvancesByWholeFixedFrames) {
    TempDir dir;
    auto d = Dumps(dir, "frames 3\ndump\nwait 1\ndump\n", 2);
    if (HasFailure()) return;
    EXPECT_EQ(d[0]["frame"], 3);
    EXPECT_EQ(d[1]["frame"], 63);
    EXPECT_NEAR(d[1]["time"].get<double>(), 63.0 / 60.0, 1e-4);
}

TEST(Driver, ACoarseStepPlaysTheSameGameInFewerFrames) {
    const std::string script = "click BuyButton\nwait 60\ndump\n";
    TempDir fineDir, coarseDir;
    auto fine = RunScript(fineDir, script), coarse = RunScript(coarseDir, script, "--step 0.1");
    ASSERT_EQ(fine.status, 0) << fine.err;
    ASSERT_EQ(coarse.status, 0) << coarse.err;
    const nlohmann::json a = fine.Dumps().at(0), b = coarse.Dumps().at(0);
    EXPECT_EQ(a["frame"], 2 + 3600);
    EXPECT_EQ(b["frame"], 2 + 600);
    EXPECT_NEAR(b["time"].get<double>(), 60.2, 1e-4);
    // The athlete bought earns as much in a minute of tenth-second frames (the price of 100
    // paid from the 200 at the start).
    const double earnedFine = a["money"]["balance"].get<double>() - 100;
    const double earnedCoarse = b["money"]["balance"].get<double>() - 100;
    ASSERT_GT(earnedFine, 0);
    EXPECT_NEAR(earnedCoarse, earnedFine, 0.02 * earnedFine);

    for (const char* bad : {"0", "-0.1", "0.5", "nan", "inf", "soon", ""}) {
        TempDir other;
        auto refused = RunScript(other, "dump\n", std::string("--step '") + bad + "'");
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_NE(refused.err.find("--step takes seconds above 0 and at most 1/3"), std::string::npos) << refused.err;
    }
}

TEST(Driver, BadLinesStopWithTheirNumberAndStatusTwo) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away\n", "line 2: unknown command \"fly\""},
        {"wait soon\n", "line 1: seconds must be a number"},
        {"\n\npref-int K 99999999999\n", "line 3: value must be a 32-bit integer"},
        {"tap 10\n", "line 1: tap takes 2 arguments, got 1"},
        {"click NoSuchButton\n", "line 1: no object named \"NoSuchButton\""},
        {"focus maybe\n", "line 1: focus takes on or off"},
        // Numbers the driver cannot hold are refused, not converted out of range.
        {"frames 1e10\n", "line 1: frames takes a whole number from 0 to 2147483647"},
        {"wait 1e10\n", "line 1: wait takes at most "},
        {"drag 0 0 10 10 1e10\n", "line 1: drag takes at most "},
        {"pref-float K 1e300\n", "line 1: value must be a number a 32-bit float holds, not \"1e300\""},
        {"tap -1e39 5\n", "line 1: X must be a number a 32-bit float holds, not \"-1e39\""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto r = RunScript(dir, c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
    }
}

TEST(Driver, MissingScriptFileIsStatusOne) {
    TempDir dir;
    std::string cmd = std::string(VOLTMERGE_BINARY) + " --headless --script '" + (dir / "none.script") +
                      "' --data-dir '" + (dir / "data") + "' 2>/dev/null";
    int raw = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
}

TEST(Driver, APressOnTheHudInTheVeryFirstFrameIsNoTapBoostTap) {
    TempDir dir;
    // The very first frame is the loading screen's (it takes the press); the next is play's.
    auto d = Dumps(dir, "click BuyButton\nwait 0.5\ndump\nclick BuyButton\nwait 0.5\ndump\n", 2);
    if (HasFailure()) return;
    for (const auto& dump : d) {
        const auto& sounds = dump["sounds"];
        EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "Click"), sounds.end()) << sounds.dump();
        EXPECT_DOUBLE_EQ(dump["charger"]["interval"].get<double>(), 3.0);  // the base interval: no boost
    }
    EXPECT_EQ(d[0]["board"]["lines"][0]["seats"][0], nullptr) << "nothing is bought through the loading screen";
    const auto& sounds = d[1]["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Buy"), sounds.end()) << sounds.dump();
}

// A relaunch is a new process: whatever the game keeps in the process (the sounds heard,
// the tutorial's counts, a panel's state...) starts afresh. So a game killed and relaunched
// in one script dumps exactly what a new process on the store it left dumps.
TEST(Driver, AKilledAndRelaunchedGameIsANewProcess) {
    const std::string play =
        "pref-int MoneyCount1 2000\n"
        "frames 1\n"
        "click BuyButton\n"
        "click BuyButton\n"
        "wait 1\n"
        "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\n"
        "wait 2\n"
        "click BuyButton\n"
        "wait 1\n";
    TempDir relaunched, fresh;
    auto inOne = RunScript(relaunched, play + "kill\ndump\n");
    ASSERT_EQ(inOne.status, 0) << inOne.err;
    // The same play, the process simply ending (a kill), then a new process on its store.
    ASSERT_EQ(RunScript(fresh, play).status, 0);
    auto inTwo = RunScript(fresh, "frames 1\ndump\n");
    ASSERT_EQ(inTwo.status, 0) << inTwo.err;
    ASSERT_EQ(inOne.Dumps().size(), 1u);
    ASSERT_EQ(inTwo.Dumps().size(), 1u);
    EXPECT_EQ(inOne.Dumps()[0], inTwo.Dumps()[0]);
    EXPECT_EQ(inOne.Dumps()[0]["board"]["lines"][0]["seats"][0], 2) << "the play did happen and was saved";
}

// The script goes on after each relaunch where it was, with its own line numbers.
TEST(Driver, ARelaunchGoesOnWithTheScriptsLines) {
    TempDir dir;
    auto r = RunScript(dir, "wait 2\ndump\nquit\n# a comment\n\nwait 1\ndump\nkill\nfly\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 9: unknown command \"fly\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("line 8"), std::string::npos) << r.err;
    auto d = r.Dumps();
    ASSERT_EQ(d.size(), 2u) << r.out;
    EXPECT_EQ(d[1]["frame"], 61) << "the launch's first frame, then a second of them";
}

TEST(Driver, ARelaunchShowsTheRestoredGame) {
    TempDir dir;
    auto d = Dumps(dir, "frames 1\nclick BuyButton\npause\nkill\ndump\n", 1);
    if (HasFailure()) return;
    EXPECT_EQ(d[0]["board"]["lines"][0]["seats"][0], 1) << d[0]["board"].dump();
}

// What ./run.sh plays without a display: the README's first command must work as shipped.
TEST(Driver, TheDemoScriptPlaysAFirstSessionThrough) {
    TempDir dir;
    auto r = e2e::RunScriptFile(dir, std::string(VOLTMERGE_SOURCE_DIR) + "/content/demo.script");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.Dumps();
    ASSERT_EQ(d.size(), 3u) << r.out;
    EXPECT_EQ(d[1]["board"]["lines"][0]["seats"], nlohmann::json::parse("[1, 1, null, null]"));
    EXPECT_EQ(d[2]["board"]["lines"][0]["seats"], nlohmann::json::parse("[2, null, null, null]"));
    EXPECT_GT(d[2]["device"]["charge"].get<uint64_t>(), 0u) << "the car on the charger fills";
}

// A landscape window plays the game in its centred column (1280 x 720: 540 wide from x 370).
// Presses that begin on the sides beside it are not the game's, wherever they are dragged;
// one that begins on the game is, wherever it is let go.
TEST(Driver, PressesBesideALandscapeWindowsGameAreNotTheGames) {
    TempDir dir;
    auto d = Dumps(dir,
                   "pref-int Tutorial 1\npref-int Generator_Line_0 1\npref-int Generator_0_0_Exists 1\n"
                   "pref-int Generator_0_0_Level 1\npause\nkill\nframes 30\ndump\n"
                   // Beside the game: taps, and a drag from the side across the board.
                   "tap 100 360\ntap 1200 650\ndrag 100 300 640 300 0.3\nframes 30\ndump\n"
                   // On the game: a tap on the open ground, and the athlete carried off the side.
                   "tap 640 330\npress-object \"Athlete 0-0\"\nmove 500 200\nmove 200 200\nrelease 200 200\nframes 60\ndump\n",
                   3, "--window 1280x720");
    if (HasFailure()) return;
    EXPECT_EQ(d[1]["sounds"], nlohmann::json::array()) << d[1]["sounds"].dump();
    EXPECT_EQ(d[1]["feedback"]["ripples"], 0);
    EXPECT_EQ(d[1]["board"]["lines"][0]["seats"][0], 1);
    const auto& sounds = d[2]["sounds"];
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Click"), sounds.end()) << sounds.dump();
    EXPECT_EQ(d[2]["board"]["lines"][0]["seats"][0], 1) << "the athlete let go beside the game goes home";
    EXPECT_EQ(d[2]["board"]["live"], 1);
}
