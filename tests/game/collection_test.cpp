// The reveal, the collection room and the way between them, on the game as content builds it:
// the screens are driven through NewCar's operations, the animations run in real frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/ui_text.h"
#include "game/audio/SoundHolder.h"
#include "game/charging/Charger.h"
#include "game/collection/Collection.h"
#include "game/collection/Collections.h"
#include "game/collection/MilestoneBanner.h"
#include "game/collection/NewCar.h"
#include "game/collection/NewCarAnim.h"
#include "game/collection/Transit.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/AnalyticsSdk.h"
#include "game/levels/LevelManager.h"
#include "game_scene_fixture.h"

namespace {

// One frame at 60 a second, the step that Until uses to turn its limit in seconds into a number of
// frames.
constexpr float kDt = 1.0f / 60.0f;

// Drives the reveal through NewCar's own calls and lets the scene run until the result shows.
// BuildGame is left to Start rather than to the fixture's set-up, so a test can first store the
// progress it wants the game to begin with, as the fifth-car and quitting tests do.
class CollectionGame : public GameSceneTest {
protected:
    // Returns void because gtest's ASSERT macros need that. The frame it runs lets the scene
    // begin, and the sounds played so far are then thrown away, so a test reads just the ones it
    // causes.
    void Start() {
        BuildGame();
        reveal = scene->Find<NewCar>();
        ASSERT_TRUE(reveal);
        Frames(1);
        SoundHolder::TakePlayedKeys();
    }
    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last step. A false result means the time ran out.
    template <class F>
    bool Until(F done, float seconds) {
        // For 1.5 seconds this is about 90 steps, plus one to make up for the fraction lost in the
        // cast to int.
        for (int i = 0; i < int(seconds / kDt) + 1; ++i) {
            if (done()) return true;
            scene->Step(kDt);
        }
        return done();
    }
    // Looked up at each call, because the room comes and goes with the loaded level. It is null
    // while a location is loaded.
    Collections* Room() { return scene->Find<Collections>(); }
    Collection* Shelf() { return scene->Find<Collection>(); }
    // An empty reference counts as not shown.
    bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInScene(); }
    // The reveal models shown on the turntable.
    std::vector<int> ShownModels() {
        // Holds indexes into cars in ascending order, with empty slots skipped. It reads each
        // model's own flag, so two models switched on together would both appear here.
        std::vector<int> shown;
        for (size_t i = 0; i < reveal->cars.size(); ++i)
            if (reveal->cars[i] && reveal->cars[i]->ActiveSelf()) shown.push_back(int(i));
        return shown;
    }
    // Compares colours, not material identity, and one differing material on any child is enough
    // to fail. A copy with no renderers is no silhouette. It reads the room's material, so the
    // room must be up.
    bool Silhouette(const engine::SceneObject& copy) {
        std::vector<engine::MeshRenderer*> renderers;
        copy.FindAllInChildren<engine::MeshRenderer>(renderers, true);
        for (engine::MeshRenderer* r : renderers)
            for (const engine::Material& m : r->materials)
                if (m.color != Room()->mat.color) return false;
        return !renderers.empty();
    }
    // Waits until the room is up with its shelf built.
    bool RoomUp() {
        // The order of the tests matters: the shelf may be asked for its shadows only once it
        // exists, and they may be filled later than that.
        return Until([&] { return Room() && Shelf() && !Shelf()->shadows.empty(); }, 1.5f);
    }
    // Claims the car shown and waits until the shelf has taken it (OK usable).
    void ClaimAndCollect() {
        reveal->Claim();
        // The buttons come back only after the car has driven in, hence a far longer limit than
        // for the room itself.
        ASSERT_TRUE(Until([&] { return reveal->isButsAvailable; }, 8.0f));
    }

    // Not owned. Set by Start and used across level changes, unlike the room and shelf, which are
    // found anew.
    NewCar* reveal = nullptr;
};

// ---- Reveal and claim -----------------------------------------------------------------------------

TEST_F(CollectionGame, TheFirstCarIsClaimedIntoPlaceZeroOfTheFirstShelf) {
    Start();
    reveal->ShowClaimPanel(0);
    EXPECT_EQ(ShownModels(), std::vector<int>{0});
    EXPECT_TRUE(Shown(reveal->ClaimObj));
    EXPECT_TRUE(Shown(reveal->BackGround));
    EXPECT_FALSE(reveal->Hud->ActiveSelf());  // the HUD is away while the panel is up
    Frames(30);
    EXPECT_EQ(SoundHolder::TakePlayedKeys(), std::vector<std::string>{"NewCar"});

    reveal->Claim();
    EXPECT_EQ(reveal->index, 1);
    ASSERT_TRUE(RoomUp());
    // The room replaced the location; the car drives in, the buttons wait for it.
    EXPECT_EQ(LevelManager::Default()->LoadedTemplate(), content::kCollectionRoom);
    EXPECT_FALSE(reveal->isButsAvailable);
    EXPECT_FALSE(Shown(reveal->OKBut));
    ASSERT_TRUE(Shelf());
    EXPECT_EQ(Room()->activeCollectionNum, 0);
    EXPECT_EQ(reveal->CollectionNameText->text, GameData::Default()->CollectionsNames[0]);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Silhouette(*Shelf()->shadows[size_t(i)])) << i;

    ASSERT_TRUE(Until([&] { return reveal->isButsAvailable; }, 8.0f));
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::CollectionPos(0)), 1);
    EXPECT_FALSE(scene->Find<MilestoneBanner>()->Last()) << "one car is no completed shelf";
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::Collection(0)), 0);
    EXPECT_FALSE(Shelf()->shadows[0]);                        // the silhouette went...
    EXPECT_TRUE(Shelf()->particles[0]->IsPlaying());          // ...with fireworks
    EXPECT_TRUE(Silhouette(*Shelf()->shadows[1]));
    EXPECT_EQ(Shelf()->cars[0]->Graph(), nullptr);            // frozen in its final pose
    EXPECT_EQ(Shelf()->cars[0]->node().LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_TRUE(Shown(reveal->OKBut));
    EXPECT_TRUE(ShownModels().empty());                       // the turntable's car went at the claim
    std::vector<std::string> sounds = SoundHolder::TakePlayedKeys();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Firework"), sounds.end());

    reveal->ShowGame();
    ASSERT_TRUE(Until([&] { return Room() == nullptr; }, 1.0f));
    EXPECT_EQ(LevelManager::Default()->LoadedTemplate(), content::LocationTemplate(0));
    EXPECT_TRUE(reveal->Hud->ActiveSelf());
    EXPECT_FALSE(reveal->UICanvas->ActiveSelf());
    EXPECT_FALSE(reveal->isButsAvailable);
}

// The first frame does not wait for the reveal models: they come one a frame after it, all
// of them within a quarter of a second; a reveal asked for sooner builds the rest at once.
TEST_F(CollectionGame, RevealModelsAreBuiltAfterTheFirstFrameOrWhenARevealNeedsThem) {
    Start();
    const size_t models = reveal->CarModels().size();
    ASSERT_GT(models, 1u);
    EXPECT_TRUE(reveal->cars.empty());
    Frames(1);
    EXPECT_EQ(reveal->cars.size(), 1u);
    Frames(int(models));
    ASSERT_EQ(reveal->cars.size(), models);
    for (const auto& car : reveal->cars) EXPECT_TRUE(car && !car->ActiveSelf());

    Start();
    reveal->ShowClaimPanel(int32_t(models - 1));
    EXPECT_EQ(reveal->cars.size(), models);
    EXPECT_EQ(ShownModels(), std::vector<int>{int(models - 1)});
    Frames(int(models));
    EXPECT_EQ(reveal->cars.size(), models);  // nothing built twice
}

TEST_F(CollectionGame, AtMostOneRevealModelIsShownAndCarLevelsPastTheLastShowTheLast) {
    Start();
    const int last = int(GameData::Default()->ClearDevices.size()) - 1;
    reveal->ShowClaimPanel(2);
    // No claim comes between the two calls, so showing car 1 must itself put car 2 away.
    reveal->ShowClaimPanel(1);
    EXPECT_EQ(ShownModels(), std::vector<int>{1});
    reveal->ShowClaimPanel(last + 1);  // one past the last car (its quota met)
    EXPECT_EQ(ShownModels(), std::vector<int>{last});
    reveal->ShowClaimPanel(0);
    EXPECT_EQ(ShownModels(), std::vector<int>{0});
}

TEST_F(CollectionGame, TheAnalyticsNumberNeverPassesTheLastCar) {
    Start();
    const int cars = int(GameData::Default()->DevicesTemplates.size());
    engine::LogCapture log;
    reveal->ShowClaimPanel(cars);  // stored one past the last template
    ClaimAndCollect();  // reported once it has its place
    GameStore::WriteInt(PrefKeys::CarLevel, cars);
    reveal->Game();
    const std::vector<std::string> lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LEVEL COMPLETE " + std::to_string(cars) + "!"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LEVEL START " + std::to_string(cars) + "!"), lines.end());
}

TEST_F(CollectionGame, TheTurntableSpinsWhileThePanelIsUpAndStartsOverAtZero) {
    Start();
    reveal->ShowClaimPanel(0);
    Frames(60);
    const engine::Node& table = reveal->Cilinder->node();
    // For a turn about the vertical axis, y is the sine of half the angle, so 0.05 stands for
    // nearly 6 degrees. The absolute value accepts either direction.
    EXPECT_GT(std::abs(table.LocalRotation().y), 0.05f);
    reveal->UICanvas->SetActive(false);
    // No frame runs after the canvas is hidden, so the reset has to happen in the hiding itself.
    EXPECT_EQ(table.LocalRotation(), engine::Quat::Identity());
}

TEST_F(CollectionGame, AnUnknownDestinationLeavesTheScreenCovered) {
    Start();
    engine::SceneObject* location = LevelManager::Default()->LoadedLevel();
    reveal->index = 7;
    reveal->isTransitAvailable = true;
    Frames(2);
    EXPECT_EQ(LevelManager::Default()->LoadedLevel(), location);
    // The request is used up even though no level was loaded for it.
    EXPECT_FALSE(reveal->isTransitAvailable);
}

// ---- The shelves --------------------------------------------------------------------------------------

TEST_F(CollectionGame, TheMenuCollectionHasOkAtOnceAndBrowsesByTheShelfRule) {
    Start();
    reveal->ShowCollection();
    ASSERT_TRUE(RoomUp());
    EXPECT_TRUE(reveal->isButsAvailable);
    EXPECT_TRUE(Shown(reveal->OKBut));
    EXPECT_FALSE(Shown(reveal->ClaimObj));
    EXPECT_TRUE(ShownModels().empty());
    struct Case {
        int shelf;
        bool left, right;
    };
    // The first shelf, one in the middle and the last, however many locations there are.
    const int last = content::kLocations - 1;
    for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{last, true, false}}) {
        SCOPED_TRACE(c.shelf);
        while (Room()->activeCollectionNum < c.shelf) reveal->Right();
        while (Room()->activeCollectionNum > c.shelf) reveal->Left();
        Frames(1);
        EXPECT_EQ(Shown(reveal->LeftBut), c.left);
        EXPECT_EQ(Shown(reveal->RightBut), c.right);
        EXPECT_EQ(reveal->CollectionNameText->text, GameData::Default()->CollectionsNames[size_t(c.shelf)]);
        // Only the shelf shown is up.
        for (size_t i = 0; i < Room()->collections.size(); ++i)
            EXPECT_EQ(Room()->collections[i]->object().ActiveSelf(), int(i) == c.shelf);
    }
}

TEST_F(CollectionGame, ASingleShelfShowsNoBrowseButton) {
    Start();
    reveal->ShowCollection();
    // RoomUp would be too late here, since it waits until a shelf is built and the count has to
    // change before that.
    ASSERT_TRUE(Until([&] { return Room() != nullptr; }, 1.0f));
    // Before the room's first frame: one shelf only.
    Room()->CollectionsCount = 1;
    Frames(2);
    EXPECT_EQ(Room()->collections.size(), 1u);
    EXPECT_FALSE(Shown(reveal->LeftBut));
    EXPECT_FALSE(Shown(reveal->RightBut));
}

TEST_F(CollectionGame, TheFifthCarCompletesTheShelfAndTheNextVisitOpensTheNext) {
    GameStore::WriteInt(PrefKeys::CollectionPos(0), 4);
    Start();
    reveal->ShowClaimPanel(4);
    SoundHolder::TakePlayedKeys();
    ClaimAndCollect();
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::CollectionPos(0)), 5);
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::Collection(0)), 1);

    // Its moment: the banner with the shelf's name and the fanfare, and fireworks going off
    // over every place in turn.
    MilestoneBanner* banner = scene->Find<MilestoneBanner>();
    ASSERT_TRUE(banner);
    Frames(1);
    EXPECT_TRUE(banner->Showing());
    ASSERT_TRUE(banner->Last());
    EXPECT_EQ(banner->Last()->kind, MilestoneBanner::Kind::Shelf);
    EXPECT_EQ(banner->Last()->text, GameData::Default()->CollectionsNames[0]);
    EXPECT_EQ(scene->FindObject("MilestoneTitle")->Get<engine::UiText>()->text, GameData::Default()->CollectionsNames[0]);
    const std::vector<std::string> sounds = SoundHolder::TakePlayedKeys();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "ShelfComplete"), sounds.end());
    std::vector<bool> burst(Shelf()->particles.size(), false);
    Until([&] {
        for (size_t i = 0; i < burst.size(); ++i) burst[i] = burst[i] || Shelf()->particles[i]->IsEmitting();
        return std::all_of(burst.begin(), burst.end(), [](bool b) { return b; });
    }, 2.5f);
    EXPECT_EQ(burst, std::vector<bool>(burst.size(), true));

    // The banner belongs to the room: it goes with it.
    reveal->ShowGame();
    ASSERT_TRUE(Until([&] { return Room() == nullptr; }, 2.0f));
    Frames(1);
    EXPECT_FALSE(banner->Showing());

    reveal->ShowGame();
    // The menu button can be pressed again once the transition has opened (it covers it).
    ASSERT_TRUE(Until([&] { return Room() == nullptr && reveal->Transit->IsInState("Opened"); }, 2.0f));
    reveal->ShowCollection();
    ASSERT_TRUE(RoomUp());
    EXPECT_EQ(Room()->activeCollectionNum, 1);
    // Browsing back: a complete shelf shows every car in its own colours, whatever its count.
    GameStore::WriteInt(PrefKeys::CollectionPos(0), 2);
    reveal->Left();
    Frames(1);
    ASSERT_EQ(Shelf()->CollectionNum, 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Silhouette(*Shelf()->shadows[size_t(i)])) << i;
}

// A launch greets nothing: the store says where the player already is. A move to the next
// location greets once the iris has opened on it, and the car level it brought is announced
// after; a car level reached on the board is announced once the next car charges.
TEST_F(CollectionGame, ANewLocationAndANewCarLevelAreAnnouncedWhenPlayResumes) {
    GameStore::WriteInt(PrefKeys::CarLevel, 2);
    Start();
    MilestoneBanner* banner = scene->Find<MilestoneBanner>();
    ASSERT_TRUE(banner);
    Frames(30);
    EXPECT_FALSE(banner->Last());

    Charger* charger = scene->Find<Charger>();
    ASSERT_TRUE(charger);
    charger->EndCharging = true;  // the quota's last car, still on the pad
    charger->CarLevel = 3;
    Frames(10);
    EXPECT_FALSE(banner->Showing());
    charger->EndCharging = false;  // the next car is in and charging
    SoundHolder::TakePlayedKeys();
    Frames(1);
    ASSERT_TRUE(banner->Showing());
    EXPECT_EQ(banner->Last()->kind, MilestoneBanner::Kind::CarLevel);
    EXPECT_EQ(banner->Last()->text, "CAR LEVEL 4");
    EXPECT_EQ(SoundHolder::TakePlayedKeys(), std::vector<std::string>{"NewCar"});
    ASSERT_TRUE(Until([&] { return !banner->Showing(); }, banner->ShowTime + 0.5f));

    // The last car of the location: the game moves on through the iris.
    GameStore::WriteInt(PrefKeys::LocationLevel, 1);
    GameStore::WriteInt(PrefKeys::CarLevel, 5);
    reveal->Transit->object().Get<Transit>()->isNewLocationLevel = true;
    reveal->Transit->SetTrigger("Close");
    ASSERT_TRUE(Until([&] { return LevelManager::Default()->LoadedTemplate() == content::LocationTemplate(1); }, 2.0f));
    EXPECT_FALSE(banner->Showing()) << "the iris is still closed";
    ASSERT_TRUE(Until([&] { return banner->Showing(); }, 2.0f));
    EXPECT_TRUE(reveal->Transit->IsInState("Opened"));
    EXPECT_EQ(banner->Last()->kind, MilestoneBanner::Kind::Location);
    EXPECT_EQ(banner->Last()->text, GameData::Default()->LocationsNames[1]);
    EXPECT_EQ(scene->FindObject("MilestoneCaption")->Get<engine::UiText>()->text, "WELCOME TO");
    const std::vector<std::string> sounds = SoundHolder::TakePlayedKeys();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "NewLocation"), sounds.end());
    ASSERT_TRUE(Until([&] { return banner->Last()->kind == MilestoneBanner::Kind::CarLevel; }, banner->ShowTime + 0.5f));
    EXPECT_EQ(banner->Last()->text, "CAR LEVEL 6");

    // A relaunch there greets nothing.
    scene->Clear();
    Start();
    Frames(30);
    EXPECT_FALSE(scene->Find<MilestoneBanner>()->Last());
}

// With every shelf complete the room opens on the last one, titled, its cars in colour.
TEST_F(CollectionGame, AFullCollectionOpensOnTheLastShelf) {
    for (int shelf = 0; shelf < 3; ++shelf) {
        GameStore::WriteInt(PrefKeys::Collection(shelf), 1);
        GameStore::WriteInt(PrefKeys::CollectionPos(shelf), 5);
    }
    Start();
    reveal->ShowCollection();
    ASSERT_TRUE(RoomUp());
    EXPECT_EQ(Room()->activeCollectionNum, 2);
    ASSERT_EQ(Shelf()->CollectionNum, 2);
    EXPECT_EQ(reveal->CollectionNameText->text, GameData::Default()->CollectionsNames[2]);
    EXPECT_FALSE(reveal->CollectionNameText->text.empty());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Silhouette(*Shelf()->shadows[size_t(i)])) << i;
    Frames(1);
    EXPECT_TRUE(Shown(reveal->LeftBut));
    EXPECT_FALSE(Shown(reveal->RightBut));
}

TEST_F(CollectionGame, DraggingSpinsTheShelfAboutTheWorldUp) {
    Start();
    reveal->ShowCollection();
    ASSERT_TRUE(RoomUp());
    auto& input = scene->System<engine::InputSystem>();
    Collection& shelf = *Shelf();
    input.SetPointer({300, 900}, true, true);
    Frames(1);  // the press itself turns nothing
    EXPECT_EQ(shelf.node().Rotation(), engine::Quat::Identity());
    input.SetPointer({400, 900}, true, true);
    Frames(1);
    // Turning the forward axis and taking the angle of its x and z gives the signed yaw in
    // degrees.
    const engine::Vec3 forward = shelf.node().Rotation().Rotate({0, 0, 1});
    const float degrees = std::atan2(forward.x, forward.z) / engine::kDeg2Rad;
    // The drag is 100 pixels to the right in one frame of 1/60 second: 100 * 50 / 60 is about 83.3
    // degrees, negative because the shelf turns the opposite way about the up axis.
    EXPECT_NEAR(degrees, -100.0f * 50.0f / 60.0f, 0.1f);
    input.SetPointer({400, 900}, false, true);
}

TEST_F(CollectionGame, QuittingInTheRoomRemembersTheLocation) {
    GameStore::WriteInt(PrefKeys::LocationLevel, 1);
    GameStore::WriteInt(PrefKeys::LastLevelIndex, 1);
    Start();
    reveal->ShowCollection();
    ASSERT_TRUE(Until([&] { return Room() != nullptr; }, 1.0f));
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::LastLevelIndex), content::kLocations);
    scene->SendAppQuit();
    EXPECT_EQ(GameStore::ReadInt(PrefKeys::LastLevelIndex), 1);
}

}  // namespace
