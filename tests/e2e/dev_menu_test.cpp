// The developer menu through the driver: hidden until the space key, a frame counter and
// money buttons while shown, hidden again on the next press and after a relaunch.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

TEST(DevMenu, TheSpaceKeyShowsAndHidesTheMenuWhoseButtonsAddMoney) {
    e2e::TempDir dir;
    e2e::RunResult r = e2e::RunScript(dir,
                                      "wait 1\n"
                                      "dump\n"
                                      "key space\n"
                                      "wait 2.5\n"
                                      "dump\n"
                                      "click DevMoney 1K\n"
                                      "click DevMoney 100T\n"
                                      "dump\n"
                                      "key space\n"
                                      "dump\n"
                                      "key space\n"
                                      "quit\n"
                                      "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.Dumps();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_FALSE(d[0]["ui"]["texts"].contains("FpsLabel"));
    // Shown: the counter has counted a real second of the driver's 60 frames a second.
    ASSERT_TRUE(d[1]["ui"]["texts"].contains("FpsLabel"));
    EXPECT_EQ(d[1]["ui"]["texts"]["FpsLabel"], "60");
    const uint64_t before = d[1]["money"]["balance"];
    EXPECT_EQ(d[2]["money"]["balance"].get<uint64_t>() - before, 1'000ull + 100'000'000'000'000ull);
    EXPECT_FALSE(d[3]["ui"]["texts"].contains("FpsLabel"));
    // Shown when the game quit: a fresh launch starts with it hidden.
    EXPECT_FALSE(d[4]["ui"]["texts"].contains("FpsLabel"));
}

TEST(DevMenu, ItsButtonsDoNothingWhileItIsHidden) {
    e2e::TempDir dir;
    // The driver still aims at a hidden button's place; the tap lands on the game behind it.
    e2e::RunResult r = e2e::RunScript(dir, "wait 1\ndump\nclick DevMoney 1K\nclick DevMoney 100T\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto d = r.Dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1]["money"]["balance"], d[0]["money"]["balance"]);
}

TEST(DevMenu, TheKeyCommandTakesOnlySpace) {
    e2e::TempDir dir;
    e2e::RunResult r = e2e::RunScript(dir, "key enter\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: key takes space"), std::string::npos) << r.err;
}

}  // namespace
