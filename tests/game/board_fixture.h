#pragma once
// The code-built test level (test_level.h) seen from a camera looking straight down, with
// the money and price services, the tutorial, a sound library whose plays can be read back,
// and a memory preference store. Nothing here depends on the authored location, so the
// board's rules are tested alone.
//
// Layout: seat j of line i sits at (j * 1.5, 0, i * 2); the camera looks down from above
// the middle of the board, so screen points of seats and athletes are easy to aim at.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "game/audio/SoundHolder.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/ChargingSphere.h"
#include "game/board/Generator.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/HandAnim.h"
#include "game/board/HandScript.h"
#include "game/board/LevelSettings.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/ui/Tutorial.h"
#include "game_process.h"
#include "test_level.h"

namespace board_test {

using test_level::AthleteTemplate;
using test_level::kLevels;

// A sound library: every pack the board plays (or the packs named), each with one short clip.
std::shared_ptr<SoundHolder> MakeSounds(std::initializer_list<const char*> keys = {"Select", "Slap", "Buy"});


// The store outlives scenes: a "relaunch" builds a second scene over the same backend.
class BoardTest : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        test_level::RegisterTemplates();
        data = std::make_shared<GameData>();
        data->Init();
        sounds = MakeSounds();
        engine::WallClock::Local = [] { return int64_t(1704067200000); };  // 2024-01-01 00:00 local
    }
    void TearDown() override {
        CloseScene();
        engine::WallClock::Local = nullptr;
        GameProcessTest::TearDown();
    }

    // The store the game uses now: the first launch's, or the last relaunch's.
    engine::PrefStore& prefs() { return relaunched ? *relaunched : store; }
    void OpenStore() {
        relaunched = std::make_unique<engine::PrefStore>(backend);
        GameStore::Use(relaunched.get());
    }
    void CloseScene() {
        if (scene) scene->Clear();
        scene.reset();
        level = nullptr;
        board = nullptr;
        pools = nullptr;
        tutorial = nullptr;
    }
    // A fresh launch on what the store last saved (unsaved writes are lost).
    void Relaunch() {
        CloseScene();
        OpenStore();
        Build();
    }

    // Builds the level and runs one frame, so first-frame hooks (board restore) have run.
    void Build() {
        scene = std::make_unique<engine::Scene>();
        scene->System<engine::InputSystem>();
        scene->Build([this](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& { return MakeLevel(s); });
        Frames(1);
    }

    engine::SceneObject& MakeLevel(engine::Scene& s);

    // ---- Driving frames and the pointer -----------------------------------------------------------
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(1.0f / 60.0f);
    }
    engine::InputSystem& input() { return scene->System<engine::InputSystem>(); }
    engine::Vec2 ScreenOf(engine::Vec3 world) {
        const engine::Vec3 p = engine::Camera::Main(*scene)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void PointerAt(engine::Vec3 world, bool held) {
        input().SetPointer(ScreenOf(world), held, true);
        Frames(1);
    }
    // Press on `from`, leave it, carry it over `to`, let the contacts settle, release.
    void Drag(engine::Vec3 from, engine::Vec3 to) {
        PointerAt(from, true);
        PointerAt(from + engine::Vec3{0, 0, 0.8f}, true);
        PointerAt(to, true);
        Frames(4);  // physics steps find what lies under the carried athlete
        PointerAt(to, false);
        Frames(1);
    }
    // A press, a small wobble that stays on the object (as a finger does), and a release.
    void Tap(engine::Vec3 at) {
        PointerAt(at, true);
        PointerAt(at + engine::Vec3{0.1f, 0, 0.1f}, true);
        Frames(1);
        PointerAt(at, false);
        Frames(1);
    }

    // ---- Board helpers --------------------------------------------------------------------------------
    GeneratorSeat& Seat(int line, int seat) { return *board->Lines[size_t(line)]->Seats[size_t(seat)]; }
    MergedObj* At(int line, int seat) { return board->Lines[size_t(line)]->objs[size_t(seat)].get(); }
    engine::Vec3 SeatPos(int line, int seat) {
        return shape.firstSeat + shape.lineStep * float(line) + shape.seatStep * float(seat);
    }
    // An athlete of `lvl` on a seat, as the board restore puts it there.
    MergedObj& Place(int lvl, int line, int seat) {
        auto& s = Seat(line, seat);
        board->SetGenerator(lvl, s);
        Frames(1);  // its first frame
        return *At(line, seat);
    }
    int Int(const std::string& key) { return GameStore::ReadInt(key); }
    bool Has(const std::string& key) { return GameStore::Has(key); }
    uint64_t Money() { return MoneyService::StoredMoney(); }
    void SetMoney(uint64_t m) { MoneyService::Default()->SetMoney(m); }
    std::vector<std::string> Sounds() { return SoundHolder::TakePlayedKeys(); }

    // Seats 1.5 apart along x, lines 2 apart along z (the test level's defaults).
    test_level::Shape shape;
    bool collection = false;
    std::shared_ptr<GameData> data;
    std::shared_ptr<SoundHolder> sounds;
    std::unique_ptr<engine::PrefStore> relaunched;  // a relaunch's store over the same backend
    std::unique_ptr<engine::Scene> scene;
    LevelSettings* level = nullptr;
    CellManager* board = nullptr;
    PoolContainer* pools = nullptr;
    Tutorial* tutorial = nullptr;
};

}  // namespace board_test
