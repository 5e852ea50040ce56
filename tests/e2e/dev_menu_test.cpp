// The developer menu through the driver: hidden until the space key, a frame counter,
// money buttons and slow motion while shown, hidden again on the next press and after a relaunch.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

TEST(DevMenu, TheSpaceKeyShowsAndHidesTheMenuWhoseButtonsAddMoneyAndSlowTheGame) {
    e2e::TempDir dir;
    const auto d = e2e::Dumps(dir,
                              "wait 1\n"
                              "dump\n"
                              "key space\n"
                              "wait 2.5\n"
                              "dump\n"
                              "click DevMoney 1K\n"
                              "click DevMoney 100T\n"
                              "dump\n"
                              "click DevSlowmo\n"
                              "dump\n"
                              "wait 2\n"
                              "dump\n"
                              "click DevSlowmo\n"
                              "key space\n"
                              "dump\n"
                              "key space\n"
                              "quit\n"
                              "dump\n", 7);
    if (HasFailure()) return;
    EXPECT_FALSE(d[0]["ui"]["texts"].contains("FpsLabel"));
    // Shown: the counter has counted a real second of the driver's 60 frames a second.
    ASSERT_TRUE(d[1]["ui"]["texts"].contains("FpsLabel"));
    EXPECT_EQ(d[1]["ui"]["texts"]["FpsLabel"], "60");
    const uint64_t before = d[1]["money"]["balance"];
    EXPECT_EQ(d[2]["money"]["balance"].get<uint64_t>() - before, 1'000ull + 100'000'000'000'000ull);
    // Slow motion: two seconds of the driver's frames are half a second of game time, and
    // the counter still counts real seconds.
    EXPECT_NEAR(d[4]["time"].get<double>() - d[3]["time"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(d[4]["ui"]["texts"]["FpsLabel"], "60");
    EXPECT_FALSE(d[5]["ui"]["texts"].contains("FpsLabel"));
    // Shown when the game quit: a fresh launch starts with it hidden.
    EXPECT_FALSE(d[6]["ui"]["texts"].contains("FpsLabel"));
}

TEST(DevMenu, ItsButtonsDoNothingWhileItIsHidden) {
    e2e::TempDir dir;
    // The driver still aims at a hidden button's place; the tap lands on the game behind it.
    const auto d = e2e::Dumps(dir, "wait 1\ndump\nclick DevMoney 1K\nclick DevMoney 100T\ndump\n", 2);
    if (HasFailure()) return;
    EXPECT_EQ(d[1]["money"]["balance"], d[0]["money"]["balance"]);
}

TEST(DevMenu, TheKeyCommandTakesOnlySpace) {
    e2e::TempDir dir;
    e2e::RunResult r = e2e::RunScript(dir, "key enter\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 1: key takes space"), std::string::npos) << r.err;
}

}  // namespace
