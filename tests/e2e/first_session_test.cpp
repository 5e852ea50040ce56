// A new player's first minute through the driver: loading, the three lessons, the merge that
// ends them for good; a quit before that merge starts everything again; and a configuration
// that skips the lessons.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "run_game.h"

namespace {

using e2e::RunScript;
using e2e::TempDir;
using nlohmann::json;

const json& Lessons(const json& d) { return d["ui"]["tutorial"]; }

// The lessons as a player meets them: every dump is one stage.
TEST(FirstSession, LoadingThenBuyTapBuyAndTheFirstMergeEndsTheLessons) {
    TempDir dir;
    auto r = RunScript(dir,
                       "dump\n"            // 0: before the first frame
                       "frames 1\n"
                       "dump\n"            // 1: loading has handed over
                       "wait 1\n"
                       "dump\n"            // 2: the buy lesson
                       "click BuyButton\n"
                       "dump\n"            // 3: bought: banner cleared, on to the station
                       "wait 0.5\n"
                       "dump\n"            // 4: the tap lesson's banner
                       "wait 7\n"
                       "dump\n"            // 5: the next athlete is affordable: back to BUY
                       "press-object \"Athlete 0-0\"\nrelease-object \"Athlete 0-0\"\n"
                       "wait 3\n"
                       "dump\n"            // 6: and it stays there; a press on an athlete is no lesson yet
                       "click BuyButton\n"
                       "wait 1\n"
                       "dump\n"            // 7: the merge lesson
                       "press-object \"Athlete 0-0\"\n"
                       "dump\n"            // 8: a press dismisses the hint
                       "release-object \"Athlete 0-0\"\n"
                       "wait 0.5\n"
                       "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\n"
                       "wait 1\n"
                       "dump\n"            // 9: merged: done for good
                       "pref-int MoneyCount1 5000\n"
                       "click BuyButton\nwait 1\nclick BuyButton\nwait 1\n"
                       "dump\n"            // 10: purchases after the lessons
                       "quit\n"
                       "frames 1\n"
                       "dump\n");          // 11: the next launch goes straight to play
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.Dumps();
    ASSERT_EQ(d.size(), 12u);

    EXPECT_EQ(d[0]["ui"]["state"], "Loading");
    EXPECT_EQ(d[0]["ui"]["panels"]["LoadingPanel"], "shown");
    EXPECT_EQ(d[1]["ui"]["state"], "Tutorial");
    EXPECT_EQ(d[1]["ui"]["panels"]["LoadingPanel"], "hiding");
    EXPECT_EQ(d[1]["ui"]["panels"]["TutorialPanel"], "showing");

    EXPECT_EQ(d[2]["ui"]["panels"]["LoadingPanel"], "hidden");
    EXPECT_EQ(Lessons(d[2]), json::parse(R"({"stored": 0, "buyNum": 0, "isBuyAvailable": false,
        "isMergeAvailabe": false, "anim": "Buy", "banner": "BUY A NEW ATHLETE!"})"));

    EXPECT_EQ(Lessons(d[3])["banner"], nullptr);
    EXPECT_EQ(Lessons(d[3])["anim"], "Click");
    EXPECT_EQ(Lessons(d[3])["buyNum"], 1);
    EXPECT_EQ(Lessons(d[3])["isBuyAvailable"], true);
    EXPECT_EQ(Lessons(d[4])["banner"], "CLICK TO EARN FASTER!");

    // The tap lesson waits for the money, not for taps; "EndFirstStep" comes once.
    for (int i : {5, 6}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Lessons(d[size_t(i)])["anim"], "BuyAgain");
        EXPECT_EQ(Lessons(d[size_t(i)])["isBuyAvailable"], false);
        EXPECT_EQ(Lessons(d[size_t(i)])["banner"], "BUY A NEW ATHLETE!");
        EXPECT_EQ(Lessons(d[size_t(i)])["buyNum"], 1);
    }

    EXPECT_EQ(Lessons(d[7])["anim"], "Merge");
    EXPECT_EQ(Lessons(d[7])["buyNum"], 2);
    EXPECT_EQ(Lessons(d[7])["isMergeAvailabe"], true);
    EXPECT_EQ(Lessons(d[7])["banner"], "MERGE TO EARN MORE!");
    EXPECT_EQ(Lessons(d[8])["banner"], nullptr);
    EXPECT_EQ(d[8]["ui"]["state"], "Tutorial");
    EXPECT_EQ(Lessons(d[8])["stored"], 0) << "a press is not a merge";

    EXPECT_EQ(d[9]["board"]["lines"][0]["seats"][0], 2);
    EXPECT_EQ(Lessons(d[9])["stored"], 1);
    EXPECT_EQ(d[9]["prefs"]["Tutorial"], json::parse(R"({"int": 1})"));
    EXPECT_EQ(d[9]["ui"]["state"], "Start");
    EXPECT_EQ(d[9]["ui"]["panels"]["TutorialPanel"], "hidden");
    EXPECT_EQ(d[9]["ui"]["panels"]["StartPanel"], "shown");

    // Purchases after the lessons make no tutorial call; the next launch hands over to play.
    EXPECT_EQ(d[10]["board"]["lines"][0]["seats"], json::parse("[2, 1, 1, null]"));
    EXPECT_EQ(Lessons(d[10]), Lessons(d[9]));
    EXPECT_EQ(d[11]["ui"]["state"], "Start");
    EXPECT_EQ(Lessons(d[11])["buyNum"], 0);
    EXPECT_EQ(Lessons(d[11])["stored"], 1);
    EXPECT_EQ(d[11]["board"]["lines"][0]["seats"], json::parse("[2, 1, 1, null]"));
}

TEST(FirstSession, AQuitBeforeTheFirstMergeStartsTheLessonsAgainFromNothing) {
    for (const char* relaunch : {"quit", "kill"}) {
        SCOPED_TRACE(relaunch);
        TempDir dir;
        const auto d = Dumps(dir,
                             std::string("frames 1\nclick BuyButton\nwait 8\nclick BuyButton\nwait 1\n") +
                                 "pause\nresume\n" + relaunch + "\nwait 1\ndump\n",
                             1);
        if (HasFailure()) return;
        EXPECT_EQ(d[0]["ui"]["state"], "Tutorial");
        EXPECT_EQ(Lessons(d[0])["buyNum"], 0);
        EXPECT_EQ(Lessons(d[0])["isMergeAvailabe"], false);
        EXPECT_EQ(Lessons(d[0])["anim"], "Buy");
        if (std::string(relaunch) == "quit") {
            // The quit of an unfinished tutorial wipes the store: an empty game.
            EXPECT_EQ(d[0]["board"]["lines"][0]["seats"][0], nullptr);
            EXPECT_EQ(d[0]["money"]["balance"], 200);
        } else {
            // Without the quit the flushed board stays, and the lessons start over on it.
            EXPECT_EQ(d[0]["board"]["lines"][0]["seats"][1], 1);
        }
    }
}

// A visit to the collection in the middle of a lesson hides the lessons' panel; coming back
// brings the same lesson, not the first one again (its hint and banner would say BUY while
// the lesson waits for a merge, and buying moves it nowhere).
TEST(FirstSession, AVisitToTheCollectionComesBackToTheSameLesson) {
    struct Case {
        const char* buys;
        const char* anim;
        const char* banner;
    };
    for (const Case& c : {Case{"click BuyButton\n", "Click", "CLICK TO EARN FASTER!"},
                          Case{"click BuyButton\nwait 8\nclick BuyButton\n", "Merge", "MERGE TO EARN MORE!"}}) {
        SCOPED_TRACE(c.anim);
        TempDir dir;
        const auto d = Dumps(dir,
                             std::string("frames 1\nwait 1\n") + c.buys +
                                 "wait 1\ndump\nclick CollectionButton\nwait 1.5\ndump\n"
                                 "click OKButton\nwait 1.5\ndump\n",
                             3);
        if (HasFailure()) return;
        EXPECT_EQ(d[1]["screen"], "collection");
        EXPECT_EQ(d[1]["ui"]["panels"]["TutorialPanel"], "hidden");
        for (size_t i : {size_t(0), size_t(2)}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d[i]["screen"], "game");
            EXPECT_EQ(d[i]["ui"]["panels"]["TutorialPanel"], "shown");
            EXPECT_EQ(Lessons(d[i])["anim"], c.anim);
            EXPECT_EQ(Lessons(d[i])["banner"], c.banner);
        }
    }
}

TEST(FirstSession, WithSkipTutorialNoLessonIsEverCalled) {
    TempDir dir;
    json config = json::parse(e2e::ReadFile(std::string(VOLTMERGE_SOURCE_DIR) + "/content/gamedata.json"));
    config["SkipTutorial"] = true;
    std::ofstream(dir / "skip.json") << config.dump();
    auto r = RunScript(dir,
                       "dump\nframes 1\nclick BuyButton\nwait 8\nclick BuyButton\nwait 1\n"
                       "press-object \"Athlete 0-0\"\nrelease-object \"Athlete 0-0\"\nwait 0.5\n"
                       "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\nwait 1\ndump\n",
                       "--config '" + (dir / "skip.json") + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.Dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["prefs"]["Tutorial"], json::parse(R"({"int": 1})")) << "stored as done at creation";
    EXPECT_EQ(d[1]["ui"]["state"], "Start");
    EXPECT_EQ(d[1]["board"]["lines"][0]["seats"][0], 2) << "the merge happened";
    EXPECT_EQ(Lessons(d[1]), json::parse(R"({"stored": 1, "buyNum": 0, "isBuyAvailable": false,
        "isMergeAvailabe": false, "anim": "", "banner": null})"))
        << "no lesson ran";
    EXPECT_EQ(d[1]["ui"]["panels"]["TutorialPanel"], "hidden");
}

}  // namespace
