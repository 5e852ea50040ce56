// Which level a launch starts on, through the headless driver: the saved location comes
// back, whatever store the player has.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "content/gamedata_loader.h"
#include "game/economy/GameData.h"
#include "run_game.h"

namespace {

using nlohmann::json;

TEST(LevelsFlow, ALaunchStartsOnTheSavedLocation) {
    // The quota of the first location's last car level, as authored.
    const int lastQuota = content::LoadEmbeddedGameData()->Devices[4].CarLevelUpgradeCount;
    struct Case {
        const char* what;
        std::initializer_list<std::pair<std::string, int>> store;
        const char* loaded;
    };
    const Case cases[] = {
        {"a new player", {}, "level_location_0"},
        {"a store from before the level keys", {{"Tutorial", 1}, {"LocationLevel", 2}}, "level_location_2"},
        {"a saved level index", {{"Tutorial", 1}, {"LastLevelIndex", 1}, {"LocationLevel", 1}}, "level_location_1"},
        // Shown and stored disagree: the stored location decides, and the index follows it.
        {"a level index ahead of the location", {{"Tutorial", 1}, {"LastLevelIndex", 1}, {"LocationLevel", 0}}, "level_location_0"},
        // The quota of a location's last car already met: the progression's step is taken.
        {"a location's last quota met", {{"Tutorial", 1}, {"CarLevel", 4}, {"CarLevelCount", lastQuota}}, "level_location_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::TempDir dir;
        e2e::SeedStore(dir, c.store);
        const e2e::RunResult r = e2e::RunScript(dir, "frames 2\ndump\nquit\nframes 2\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        for (const json& d : r.Dumps()) {
            EXPECT_EQ(d["levels"]["loaded"], c.loaded);
            EXPECT_EQ(d["levels"]["isBonus"], false);
            EXPECT_EQ(d["levels"]["count"], 1);
            const int location = c.loaded[15] - '0';
            EXPECT_EQ(d["charger"]["locationLevel"], location);
            const json& prefs = d["prefs"];
            EXPECT_EQ(prefs.contains("LocationLevel") ? int(prefs["LocationLevel"]["int"]) : 0, location);
            EXPECT_EQ(prefs["LastLevelIndex"]["int"], location);
        }
    }
}

}  // namespace
