// Money earned while away, through the driver: the time away of a pause turns into an
// offer on the idle popup, COLLECT pays it once, and a killed game neither pays it twice
// nor loses an offer it has not collected. And the sound switches, kept across runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/gamedata_loader.h"
#include "e2e/run_game.h"
#include "game/economy/GameData.h"

namespace {

using e2e::RunScript;
using e2e::TempDir;
using nlohmann::json;

const GameData& Config() {
    static const std::shared_ptr<GameData> data = content::LoadEmbeddedGameData();
    return *data;
}

// What the board in `d` earns in `seconds` away: every athlete's income per charge tick
// times the stored multiplier, over the base charge interval.
uint64_t Earned(const json& d, double seconds) {
    const double multiplier = double(d["prefs"]["MoneyMultiplier"]["float"].get<float>());
    double perTick = 0;
    for (const json& line : d["board"]["lines"])
        for (const json& seat : line["seats"])
            if (!seat.is_null()) perTick += double(Config().Generators[seat.get<size_t>() - 1].MoneyGenerate);
    return uint64_t(perTick * multiplier / double(Config().BaseChargeTime) * std::floor(seconds));
}

uint64_t Balance(const json& d) { return d["money"]["balance"].get<uint64_t>(); }

bool Heard(const json& d, const char* key) {
    const json& s = d["sounds"];
    return std::find(s.begin(), s.end(), key) != s.end();
}

TEST(OfflineFlow, TimeAwayIsOfferedCollectedOnceAndKeptUntilCollected) {
    TempDir dir;
    auto r = RunScript(dir,
                       "frames 1\n"  // the loading screen's frame: it takes every press
                       // The tutorial ends with the first merge; then one more athlete.
                       "click BuyButton\n"
                       "wait 7\n"
                       "click BuyButton\n"
                       "wait 1\n"
                       "drag-object \"Athlete 0-1\" \"Athlete 0-0\" 0.5\n"
                       "wait 9\n"
                       "click BuyButton\n"
                       "wait 1\n"
                       "dump\n"
                       // Ten minutes away (and the one frame the pause takes).
                       "pause\n"
                       "clock 600\n"
                       "resume\n"
                       "wait 0.6\n"  // the popup has popped in
                       "dump\n"
                       "click IdleCollectButton\n"
                       "dump\n"
                       "kill\n"  // right after collecting
                       "wait 1\n"
                       "dump\n"
                       // Away again, killed before collecting: offered at the next start.
                       "pause\n"
                       "clock 600\n"
                       "resume\n"
                       "kill\n"
                       "wait 0.6\n"
                       "dump\n"
                       "click IdleCollectButton\n"
                       "dump\n"
                       // A clock put back by a day pays nothing, now or later.
                       "pause\n"
                       "clock -86400\n"
                       "resume\n"
                       "wait 1\n"
                       "dump\n"
                       "quit\n"
                       "wait 1\n"
                       "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.Dumps();
    ASSERT_EQ(d.size(), 8u) << r.out;
    const json &played = d[0], &back = d[1], &collected = d[2], &relaunched = d[3], &offeredAgain = d[4],
               &collectedAgain = d[5], &clockBack = d[6], &afterQuit = d[7];

    ASSERT_EQ(played["prefs"]["Tutorial"]["int"], 1);
    ASSERT_EQ(played["idle"], json::parse(R"({"open": false, "amount": 0})"));
    const uint64_t expected = Earned(played, 600);
    ASSERT_GT(expected, 0u);

    // The popup offers exactly what the board earned; COLLECT pays exactly that.
    EXPECT_EQ(back["idle"]["open"], true);
    EXPECT_EQ(back["idle"]["amount"], expected);
    EXPECT_EQ(Balance(collected), Balance(back) + expected);
    EXPECT_EQ(collected["idle"]["amount"], 0);
    EXPECT_EQ(collected["idle"]["open"], false);
    // The coins set off with a ding towards the balance.
    EXPECT_TRUE(Heard(collected, "CoinDing")) << collected["sounds"];

    // Killed right after collecting: paid, and not offered again.
    EXPECT_EQ(relaunched["idle"], json::parse(R"({"open": false, "amount": 0})"));
    EXPECT_GE(Balance(relaunched), Balance(collected));

    // Killed before collecting: the offer comes back with the relaunch.
    EXPECT_EQ(offeredAgain["idle"]["open"], true);
    EXPECT_EQ(offeredAgain["idle"]["amount"], expected);
    EXPECT_EQ(Balance(collectedAgain), Balance(offeredAgain) + expected);
    EXPECT_EQ(collectedAgain["idle"]["amount"], 0);

    EXPECT_EQ(clockBack["idle"], json::parse(R"({"open": false, "amount": 0})"));
    // A quit and a quick relaunch is an absence far below the minimum.
    EXPECT_EQ(afterQuit["idle"], json::parse(R"({"open": false, "amount": 0})"));
}

// Wherever the clock once stood, even at the far ends of its range, ten minutes away pay
// exactly ten minutes, back in the same run or at the next start.
TEST(OfflineFlow, AnAbsenceIsMeasuredExactlyAfterTheClockMovedFarOff) {
    for (const char* move : {"0", "1e18", "1e19", "-1e300"}) {
        for (const char* end : {"resume\n", "kill\n"}) {
            SCOPED_TRACE(std::string(move) + " then " + end);
            TempDir dir;
            auto d =
                Dumps(dir,
                      "pref-int Tutorial 1\nframes 1\nclick BuyButton\nwait 1\nclock " + std::string(move) +
                          "\nwait 1\ndump\npause\nclock 600\n" + end + "wait 0.6\ndump\n",
                      2);
            if (HasFailure()) return;
            const uint64_t expected = Earned(d[0], 600);
            ASSERT_GT(expected, 0u);
            EXPECT_EQ(d[1]["idle"]["open"], true);
            EXPECT_EQ(d[1]["idle"]["amount"], expected);
        }
    }
}

TEST(SettingsFlow, SwitchedOffSoundStaysOffAcrossRuns) {
    TempDir dir;
    auto r = RunScript(dir,
                       // Past the tutorial: a quit before it wipes the whole store.
                       "pref-int Tutorial 1\n"
                       "dump\n"
                       "frames 1\n"  // the loading screen's frame
                       "click SettingsButton\n"
                       "wait 0.5\n"
                       "click SoundToggle\n"
                       "click MusicToggle\n"
                       "click VibrationToggle\n"
                       "click SettingsButton\n"  // closes it again
                       "wait 0.5\n"
                       "dump\n"
                       "kill\n"  // the switches were saved as they changed
                       "click BuyButton\n"
                       "wait 1\n"
                       "dump\n"
                       "click SettingsButton\n"
                       "wait 0.5\n"
                       "click SoundToggle\n"
                       "click VibrationToggle\n"
                       "click SettingsDone\n"
                       "wait 7\n"  // income for the second athlete
                       "click BuyButton\n"
                       "wait 1\n"
                       "dump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = r.Dumps();
    ASSERT_EQ(d.size(), 4u) << r.out;
    EXPECT_EQ(d[0]["settings"], json::parse(R"({"sound": true, "music": true, "vibration": true})"));
    EXPECT_EQ(d[1]["settings"], json::parse(R"({"sound": false, "music": false, "vibration": false})"));

    // After a relaunch: still off, and a purchase makes no sound and no vibration.
    EXPECT_EQ(d[2]["settings"], json::parse(R"({"sound": false, "music": false, "vibration": false})"));
    EXPECT_EQ(d[2]["board"]["live"], 1);
    EXPECT_FALSE(Heard(d[2], "Buy")) << d[2]["sounds"];
    EXPECT_EQ(d[2]["vibrations"], json::array());

    // Sound and vibration back on: the next purchase is heard and felt.
    EXPECT_EQ(d[3]["settings"], json::parse(R"({"sound": true, "music": false, "vibration": true})"));
    EXPECT_EQ(d[3]["board"]["live"], 2);
    EXPECT_TRUE(Heard(d[3], "Buy")) << d[3]["sounds"];
    EXPECT_EQ(d[3]["vibrations"].size(), 1u) << d[3]["vibrations"];
}

}  // namespace
