// The headless game draws nothing and so skips what only changes the picture (look-only
// poses, the UI's late layout, particles). Whatever the game's logic hears must not notice:
// the same script played with the picture work done and without prints the same dumps.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/driver.h"
#include "engine/platform/headless.h"
#include "run_game.h"

namespace {

// Buys, merges by drag, taps the world and the HUD, unlocks a line, lets the car fill and
// the board earn, and dumps along the way.
constexpr const char* kScript =
    "pref-int MoneyCount1 200000\n"
    "frames 1\n"
    "click BuyButton\n"
    "wait 0.3\n"
    "dump\n"
    "click BuyButton\n"
    "click BuyButton\n"
    "click BuyButton\n"
    "wait 1.5\n"
    "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\n"
    "wait 0.2\n"
    "dump\n"
    "tap 270 300\n"
    "tap 270 700\n"
    "click \"LineSign 1\"\n"
    "click BuyButton\n"
    "click BuyButton\n"
    "wait 3\n"
    "dump\n"
    "drag-object \"Athlete 0-3\" \"Athlete 0-2\" 0.4\n"
    "click UpgradeSpeedButton\n"
    "click UpgradeMoneyButton\n"
    "wait 40\n"
    "dump\n"
    "press-object ChargeControl\n"
    "release-object ChargeControl\n"
    "wait 5\n"
    "dump\n";

std::string Play(bool drawn) {
    e2e::TempDir dir;
    app::Options options;
    options.headless = true;
    options.dataDir = dir.path.string();
    options.resumeClock = int64_t(1'800'000'000'000);  // the same wall clock for both runs
    engine::HeadlessPlatform platform;
    std::string outText, errText;
    app::TextOut out(outText), err(errText);
    app::Driver driver(options, platform, out, err);
    driver.session().scene().SetDrawn(drawn);
    const int status = driver.RunText(kScript);
    EXPECT_EQ(status, 0) << errText;
    return outText;
}

TEST(UndrawnPlay, TheGameHearsTheSameWithOrWithoutThePicture) {
    const std::string undrawn = Play(false);
    const std::string drawn = Play(true);
    EXPECT_EQ(std::count(undrawn.begin(), undrawn.end(), '\n'), 5) << undrawn;
    EXPECT_EQ(undrawn, drawn);
}

}  // namespace
