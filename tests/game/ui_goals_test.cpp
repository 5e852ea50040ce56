// The next goals on the HUD: the cars of this model still to charge beside the car, the
// count of the shelf being filled on the collection button.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"
#include "game/charging/Charger.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/ui/GoalDisplay.h"
#include "game_scene_fixture.h"

namespace {

class Goals : public GameSceneTest {
protected:
    std::string Text(const char* label) {
        const engine::SceneObject* o = scene->FindObject(label, true);
        if (!o) return "(none)";
        const engine::UiText* t = o->Get<engine::UiText>();
        if (!t) t = o->FindInChildren<engine::UiText>();
        return t ? t->text : "(no text)";
    }
    bool Shown(const char* name) {
        const engine::SceneObject* o = scene->FindObject(name, true);
        return o && o->ActiveInScene();
    }
};

TEST_F(Goals, BesideTheCarTheFullCarsOfThisModelOfItsQuotaUntilTheLastModel) {
    // Quotas are read from the configuration's own table: they are the designers' to change.
    struct Case {
        int level, done;
        bool shown;
    };
    const Case cases[] = {{0, 0, true}, {0, 2, true}, {1, 5, true}, {13, 3, true}, {14, 0, false}, {15, 0, false}, {-1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "car level " << c.level << ", " << c.done << " done");
        store.DeleteAll();
        GameStore::WriteInt(PrefKeys::CarLevel, c.level);
        GameStore::WriteInt(PrefKeys::CarLevelCount, c.done);
        BuildGame();
        Frames(2);
        const GameData& data = *GameData::Default();
        ASSERT_EQ(data.DevicesTemplates.size(), 15u);
        EXPECT_EQ(Shown("CarGoal"), c.shown);
        Charger* charger = scene->Find<Charger>();
        ASSERT_TRUE(charger);
        const auto goal = GoalDisplay::CarsToNextModel(*charger);
        ASSERT_EQ(goal.has_value(), c.shown);
        if (c.shown) {
            const int quota = data.Devices[size_t(c.level)].CarLevelUpgradeCount;
            EXPECT_EQ(Text("CarGoalText"), std::to_string(c.done) + " / " + std::to_string(quota));
            EXPECT_EQ(goal->Left(), quota - c.done);
            // A completed car counts at once.
            charger->carLevelCounter += 1;
            Frames(1);
            EXPECT_EQ(Text("CarGoalText"), std::to_string(c.done + 1) + " / " + std::to_string(quota));
        }
        scene->Clear();
        scene.reset();
    }
}

TEST_F(Goals, TheCollectionButtonCountsTheFirstShelfNotYetComplete) {
    struct Case {
        int pos0, complete0, pos1, complete1, complete2;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, "0/5"},  // a new game
        {3, 0, 0, 0, 0, "3/5"},
        {5, 1, 0, 0, 0, "0/5"},  // the first shelf full: the next one is being filled
        {5, 1, 2, 0, 0, "2/5"},
        {5, 1, 5, 1, 1, "5/5"},  // every shelf full
        {9, 0, 0, 0, 0, "5/5"},  // an edited count never reads past the shelf
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        store.DeleteAll();
        GameStore::WriteInt(PrefKeys::CollectionPos(0), c.pos0);
        GameStore::WriteInt(PrefKeys::Collection(0), c.complete0);
        GameStore::WriteInt(PrefKeys::CollectionPos(1), c.pos1);
        GameStore::WriteInt(PrefKeys::Collection(1), c.complete1);
        GameStore::WriteInt(PrefKeys::Collection(2), c.complete2);
        if (c.complete2) GameStore::WriteInt(PrefKeys::CollectionPos(2), 5);
        BuildGame();
        Frames(2);
        EXPECT_TRUE(Shown("ShelfCount"));
        EXPECT_EQ(Text("ShelfCount"), c.shown);
        EXPECT_EQ(GoalDisplay::ShelfLabel(), c.shown);
        scene->Clear();
        scene.reset();
    }
}

}  // namespace
