// Which level a launch starts on, through the headless driver: the saved location comes
// back, whatever store the player has.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/prefs/prefs.h"
#include "run_game.h"

namespace {

using nlohmann::json;

// Writes a store as an earlier version of the game (or an earlier run) left it.
void SeedStore(const e2e::TempDir& dir, std::initializer_list<std::pair<const char*, int>> keys) {
    std::filesystem::create_directories(dir / "data");
    engine::PrefStore store(engine::MakeSqlitePrefBackend(dir / "data"));
    for (const auto& [key, value] : keys) store.SetInt(key, value);
    store.Save();
}

TEST(LevelsFlow, ALaunchStartsOnTheSavedLocation) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, int>> store;
        const char* loaded;
    };
    const Case cases[] = {
        {"a new player", {}, "level_location_0"},
        {"a store from before the level keys", {{"Tutorial", 1}, {"LocationLevel", 2}}, "level_location_2"},
        {"a saved level index", {{"Tutorial", 1}, {"LastLevelIndex", 1}, {"LocationLevel", 1}}, "level_location_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e2e::TempDir dir;
        SeedStore(dir, c.store);
        const e2e::RunResult r = e2e::RunScript(dir, "frames 2\ndump\nquit\nframes 2\ndump\n");
        ASSERT_EQ(r.status, 0) << r.err;
        for (const json& d : r.Dumps()) {
            EXPECT_EQ(d["levels"]["loaded"], c.loaded);
            EXPECT_EQ(d["levels"]["isBonus"], false);
            EXPECT_EQ(d["levels"]["count"], 1);
            EXPECT_EQ(d["charger"]["locationLevel"], c.loaded[15] - '0');
        }
    }
}

}  // namespace
