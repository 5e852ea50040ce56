// The level manager on a code-built scene: three small level templates, each root marked
// with a component that counts its creations and disables (the board's save runs there).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/sky.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/LevelManager.h"

#include "game_process.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The root of a test level: it tells which template it came from and when it went.
struct LevelRoot : engine::Component {
    std::string name;
    // Static because the template factories create the roots, so a test has no chance to hand a
    // vector to each one. It is null outside a running test, and both hooks check for that.
    static inline std::vector<std::string>* events = nullptr;
    void OnCreate() override {
        if (events) events->push_back("create " + object().name);
    }
    void OnDisabled() override {
        if (events) events->push_back("disable " + object().name);
    }
};

// The same string is the template's key, the name of the object it creates and the text the tests
// expect in events and Loaded().
std::string TestLevel(int i) { return "levels_test_" + std::to_string(i); }

void RegisterTemplates() {
    // SetUp runs for each test, but a static local is initialised once per process, so the
    // templates are registered a single time.
    static const bool once = [] {
        // The factory captures i by value because it is called long after this loop has ended.
        for (int i = 0; i < 3; ++i)
            engine::Templates::Register(TestLevel(i), [i](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
                auto& o = s.CreateObject(TestLevel(i), parent);
                o.Add<LevelRoot>();
                return o;
            });
        return true;
    }();
    (void)once;
}

class Levels : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        RegisterTemplates();
        LevelRoot::events = &events;
    }
    void TearDown() override {
        // Order matters: roots disabled while the scene is destroyed may still write to events.
        // That vector is declared after scene and would be destroyed before it if the scene were
        // left to the destructor.
        scene.reset();
        LevelRoot::events = nullptr;
        GameProcessTest::TearDown();
    }

    // The scene: a sky, then the manager with `regular` and `bonus` entries, which loads at
    // its creation.
    LevelManager& Build(int regular = 3, int bonus = 0) {
        scene = std::make_unique<engine::Scene>();
        scene->Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            auto& root = s.CreateObject("Game");
            sky = &s.CreateObject("Sky", &root).Add<engine::Sky>();
            manager = &s.CreateObject("Levels", &root).Add<LevelManager>();
            // Each entry gets its own sky colour, so a test can tell whose sky is applied: entry 0
            // has 0x100000, entry 2 has 0x300000.
            for (int i = 0; i < regular; ++i)
                manager->Levels.push_back({TestLevel(i), LevelSky{engine::Color::Hex(0x100000 * (i + 1)), {}, {}}});
            // Bonus entries reuse the regular templates from 0 up, so a loaded name alone does not
            // tell a bonus from a regular level; isBonus does.
            for (int i = 0; i < bonus; ++i) manager->Bonus.push_back({TestLevel(i)});
            return root;
        });
        return *manager;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(kDt);
    }
    int Int(const char* key) { return GameStore::ReadInt(key); }
    // The templates under the level holder.
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        // Reads the children of the manager's own node, so an old level left beside the new one
        // would show up as a second name.
        for (engine::Node* n : manager->node().Children()) names.push_back(n->object().name);
        return names;
    }

    std::unique_ptr<engine::Scene> scene;
    LevelManager* manager = nullptr;
    engine::Sky* sky = nullptr;
    std::vector<std::string> events;
};

// ---- Start ----------------------------------------------------------------------------------------

TEST_F(Levels, StartsOnTheStoredEntryOrOnTheStoredLocation) {
    struct Case {
        const char* what;
        int lastIndex;  // -1: no key
        int location;   // -1: no key
        int collectionAt;  // an entry that is not a place to start (-1: none)
        int expected;
    };
    // When index and location disagree, the location wins: index 0 with location 1 starts on 1. An
    // index past the list gives entry 0 whatever the location says, and so does a location naming
    // an entry that is not Resumable.
    const Case cases[] = {
        {"a new store", -1, -1, -1, 0},
        {"the stored index and location", 2, 2, -1, 2},
        {"an index ahead of the stored location: the location decides", 2, 0, -1, 0},
        {"an index past the list (a shortened list)", 7, 1, -1, 0},
        {"a store from before the level keys", -1, 2, -1, 2},
        {"a run that ended in the collection room", 2, 1, 2, 1},
        {"a run that ended on its way to the next location", 0, 1, -1, 1},
        {"a stored location that names the room", 2, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.reset();  // the last case's manager stores its indices as it goes
        store.DeleteAll();
        // A negative value skips the write, so the key is truly absent, which is a different case
        // from a stored 0.
        if (c.lastIndex >= 0) GameStore::WriteInt(PrefKeys::LastLevelIndex, c.lastIndex);
        if (c.location >= 0) GameStore::WriteInt(PrefKeys::LocationLevel, c.location);
        scene = std::make_unique<engine::Scene>();
        scene->Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            manager = &s.CreateObject("Levels").Add<LevelManager>();
            for (int i = 0; i < 3; ++i) manager->Levels.push_back({TestLevel(i)});
            if (c.collectionAt >= 0) manager->Levels[size_t(c.collectionAt)].Resumable = false;
            return manager->object();
        });
        EXPECT_EQ(Loaded(), std::vector<std::string>{TestLevel(c.expected)});
        EXPECT_EQ(manager->CurrentLevelIndex, c.expected);
        EXPECT_EQ(Int(PrefKeys::LastLevelIndex), c.expected);
        EXPECT_EQ(Int(PrefKeys::LocationLevel), c.expected);  // shown and stored agree
        EXPECT_EQ(Int(PrefKeys::IsBonus), 0);
    }
}

TEST_F(Levels, StartsOnTheStoredBonusEntryWhenTheLastLevelWasABonus) {
    GameStore::WriteInt(PrefKeys::IsBonus, 1);
    GameStore::WriteInt(PrefKeys::LastBonusIndex, 1);
    // Differs from the bonus index on purpose: loading entry 1 shows that the bonus index was
    // used, while 2 must survive untouched.
    GameStore::WriteInt(PrefKeys::LastLevelIndex, 2);
    LevelManager& m = Build(3, 2);
    EXPECT_TRUE(m.isBonus);
    EXPECT_EQ(Loaded(), std::vector<std::string>{TestLevel(1)});
    EXPECT_EQ(m.CurrentBonusIndex, 1);
    EXPECT_EQ(m.CurrentLevelIndex, 2);  // kept, and stored again
    EXPECT_EQ(Int(PrefKeys::LastLevelIndex), 2);
}

TEST_F(Levels, AnEmptyListIsReportedAndLoadsNothing) {
    // Opened before Build, because the empty list is already reported while the manager is being
    // created.
    engine::LogCapture log;
    LevelManager& m = Build(0);
    EXPECT_TRUE(Loaded().empty());
    EXPECT_EQ(m.LoadedLevel(), nullptr);
    // With no entries there is nothing to wrap to, so selecting, advancing and stepping must all
    // cope with an empty list. Only the first log line is checked; others may follow it.
    m.SelectLevel(0, false);
    m.NextLevel();
    Frames(2);
    const std::vector<std::string> lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("level list is empty"), std::string::npos) << lines[0];
}

// ---- Selection --------------------------------------------------------------------------------------

TEST_F(Levels, ASelectionReplacesTheLevelAtOnceInItsOrder) {
    LevelManager& m = Build();
    // Drops the creation of the starting level, leaving just what the selection does.
    events.clear();
    std::vector<std::string> seen;
    auto onLoad = m.OnLevelLoad.Subscribe([&] {
        // The new level is there, the old one is gone, the index is still the old one.
        seen = Loaded();
        seen.push_back(std::to_string(m.CurrentLevelIndex));
        seen.push_back(std::to_string(Int(PrefKeys::LastLevelIndex)));
    });
    // Set beforehand so that the check below proves the selection clears it.
    m.isWin = true;
    m.SelectLevel(2, true);
    EXPECT_FALSE(m.isWin);
    EXPECT_EQ(events, (std::vector<std::string>{"disable " + TestLevel(0), "create " + TestLevel(2)}));
    // Inside the event both the index in memory and the stored one still read 0; they become 2
    // only after the listeners have run.
    EXPECT_EQ(seen, (std::vector<std::string>{TestLevel(2), "0", "0"}));
    EXPECT_EQ(m.CurrentLevelIndex, 2);
    EXPECT_EQ(Int(PrefKeys::LastLevelIndex), 2);
    EXPECT_EQ(sky->top, engine::Color::Hex(0x300000));
}

TEST_F(Levels, IndicesOutsideTheListWrapToTheFirstEntry) {
    LevelManager& m = Build();
    // Subscribed after Build, so the load at the start is not counted: the two moves below make 2.
    int loads = 0;
    auto onLoad = m.OnLevelLoad.Subscribe([&] { ++loads; });

    m.SelectLevel(-1, false);
    EXPECT_EQ(m.CurrentLevelIndex, 0);
    m.PrevLevel();  // from entry 0: entry 0 again, a fresh instance
    EXPECT_EQ(Loaded(), std::vector<std::string>{TestLevel(0)});
    EXPECT_EQ(loads, 2);

    m.SelectLevel(2, false);
    m.NextLevel();  // past the last entry
    EXPECT_EQ(m.CurrentLevelIndex, 0);
    // The four moves so far leave the stored count at 1, and the number shown is one more than the
    // stored one.
    EXPECT_EQ(Int(PrefKeys::CurrentLevelCount), 1);
    EXPECT_EQ(m.CurrentLevelCount(), 2);  // the number shown keeps rising
    // GetNextLevel only names the entry that would follow, with the same wrap: after 0 comes 1,
    // after the last entry 2 comes 0.
    EXPECT_EQ(m.GetNextLevel(), TestLevel(1));
    m.SelectLevel(2, false);
    EXPECT_EQ(m.GetNextLevel(), TestLevel(0));
    // One creation at the start, then a disable and a create for each of the five moves: 11
    // events.
    EXPECT_EQ(events.size(), size_t(1 + 2 * 5));  // every selection destroys and creates

    // Stored counts from an edited store: the largest stays there, a negative one is none.
    GameStore::WriteInt(PrefKeys::CurrentLevelCount, INT32_MAX);
    // Adding one for display would overflow here, so the count stays at the limit; NextLevel must
    // not push the stored value past it either.
    EXPECT_EQ(m.CurrentLevelCount(), INT32_MAX);
    m.NextLevel();
    EXPECT_EQ(Int(PrefKeys::CurrentLevelCount), INT32_MAX);
    GameStore::WriteInt(PrefKeys::CurrentLevelCount, -5);
    // The stored -5 counts as 0, and 0 + 1 is shown.
    EXPECT_EQ(m.CurrentLevelCount(), 1);
}

TEST_F(Levels, AClearedEntryIsReportedAndTheLevelStays) {
    LevelManager& m = Build();
    m.SelectLevel(1, false);
    // The entry is emptied but keeps its place: index 2 is still inside the list, so selecting it
    // reports the missing prefab instead of wrapping to entry 0.
    m.ClearListAtIndex(2);
    engine::LogCapture log;
    int loads = 0;
    auto onLoad = m.OnLevelLoad.Subscribe([&] { ++loads; });
    m.SelectLevel(2, false);
    EXPECT_EQ(log.Take(), std::vector<std::string>{"<color=red>There is no prefab attached!</color>"});
    EXPECT_EQ(Loaded(), std::vector<std::string>{TestLevel(1)});
    EXPECT_EQ(m.CurrentLevelIndex, 1);
    EXPECT_EQ(Int(PrefKeys::LastLevelIndex), 1);
    // A failed selection ends before the load event, so listeners never hear of a level that did
    // not appear.
    EXPECT_EQ(loads, 0);
}

TEST_F(Levels, BonusSelectionKeepsItsOwnIndexAndCount) {
    LevelManager& m = Build(3, 2);
    m.SelectLevel(2, false);
    m.SelectBonus(1, false);
    EXPECT_TRUE(m.isBonus);
    EXPECT_EQ(Int(PrefKeys::IsBonus), 1);
    m.NextBonus();  // wraps
    EXPECT_EQ(m.CurrentBonusIndex, 0);
    // One NextBonus stores a count of 1, shown as 2; picking a bonus directly does not raise it.
    EXPECT_EQ(m.CurrentBonusCount(), 2);
    m.SelectBonus(-3, false);
    EXPECT_EQ(m.CurrentBonusIndex, 0);
    // The bonus moves leave the regular index alone, so the player's place in the main list is
    // kept.
    EXPECT_EQ(Int(PrefKeys::LastLevelIndex), 2);
    m.SelectLevel(0, false);
    EXPECT_FALSE(m.isBonus);
    EXPECT_EQ(Int(PrefKeys::IsBonus), 0);
}

// ---- Events ----------------------------------------------------------------------------------------------

TEST_F(Levels, StartIsAnnouncedAFrameLaterAndEachWinOnce) {
    LevelManager& m = Build();
    int started = 0, completed = 0;
    auto onStarted = m.OnLevelStarted.Subscribe([&] { ++started; });
    auto onComplete = m.OnLevelComplete.Subscribe([&] { ++completed; });
    m.StartLevel();
    // The flag is set within the call, while the event waits for the next frame.
    EXPECT_TRUE(m.levelIsActive);
    EXPECT_EQ(started, 0);
    Frames(1);
    EXPECT_EQ(started, 1);

    m.isWin = true;
    // isWin stays true for three frames, yet only the change from false to true counts as a win.
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(m.levelIsActive);
    m.isWin = false;
    // A frame has to see the flag false before the next true can count as a new win.
    Frames(1);
    m.isWin = true;
    Frames(1);
    EXPECT_EQ(completed, 2);
    // Set and cleared between two frame ticks: never seen.
    m.isWin = false;
    Frames(1);
    m.isWin = true;
    m.isWin = false;
    Frames(1);
    EXPECT_EQ(completed, 2);
}

TEST_F(Levels, SendLogsAndIndicesAreStoredAtQuit) {
    LevelManager& m = Build();
    engine::LogCapture log;
    m.SendStart(3);
    m.SendComplete(4);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"START LEVEL 3", "COMPLETE LEVEL 4"}));
    // Written straight to the field, past SelectLevel, so the store still holds 0 until the quit
    // message saves it.
    m.CurrentLevelIndex = 1;
    scene->SendAppQuit();
    EXPECT_EQ(Int(PrefKeys::LastLevelIndex), 1);
}

}  // namespace
