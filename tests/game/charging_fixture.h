#pragma once
// A code-built game around one charging station, for the dealer, charge-complete control,
// tap boost and upgrade tests.
//
//   Game (outside the location: survives a reload)
//     Services      MoneyService, PriceService
//     Reveal        NewCar with only its claim control, and its Transit object
//     Canvas        the two upgrade buttons with their price texts, and a blocked panel
//     Level         LevelManager, whose one entry is the location:
//       Level       the "charging_test_location" template: the test level (test_level.h)
//                   with one line of four seats 2 apart at z = -8, and around it the
//                   charger at the origin, the dealer (entrance at x = -10, exit at
//                   x = +10), the charge-complete control and the click manager
//
// Two car templates, one per car level; each car has a "Body" child marked for scaling.
// Energy is handed to the charger directly: the wires are tested elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "engine/anim/anim_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/audio/SoundHolder.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/LevelSettings.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"
#include "game/charging/BlockClick.h"
#include "game/charging/Charger.h"
#include "game/charging/ClickManager.h"
#include "game/charging/Device.h"
#include "game/charging/DeviceControlButton.h"
#include "game/charging/DeviceDealer.h"
#include "game/charging/ScalingPath.h"
#include "game/collection/NewCar.h"
#include "game/collection/Transit.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/levels/LevelManager.h"
#include "game/upgrades/UpgradeEffectPopup.h"
#include "game/upgrades/UpgradeEnergySpeed.h"
#include "game/upgrades/UpgradeMoney.h"
#include "test_level.h"

#include "game_process.h"

namespace charging_test {

inline constexpr const char* kLocation = "charging_test_location";
inline std::string CarTemplate(int level) { return "charging_test_car_" + std::to_string(level); }
inline constexpr float kEntranceX = -10.0f;
inline constexpr float kExitX = 10.0f;
inline constexpr float kDt = 1.0f / 60.0f;

inline void RegisterTemplates() {
    static const bool once = [] {
        test_level::RegisterTemplates();
        for (int level = 0; level < 2; ++level)
            engine::Templates::Register(
                CarTemplate(level), [level](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
                    auto& car = s.CreateObject("Car " + std::to_string(level), parent);
                    auto& device = car.Add<Device>();
                    device.DeviceType = level;
                    device.anim = car.Add<engine::AnimController>();
                    s.CreateObject("Body", &car).Add<ScalingPath>();
                    return car;
                });
        engine::Templates::Register(kLocation, [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
            test_level::Shape shape;
            shape.lines = 1;
            shape.firstSeat = {0, 0, -8};
            shape.seatStep = {2.0f, 0, 0};
            shape.poolCount = 4;
            shape.poolAt = {0, -20, 0};
            const test_level::Level built = test_level::Build(s, parent, shape);
            auto& root = *built.root;
            auto& level = *built.settings;

            auto& chargerObj = s.CreateObject("Charger", &root);
            auto& charger = chargerObj.Add<Charger>();
            level.CurrentCharger = charger;
            auto& dealerObj = s.CreateObject("Dealer", &root);
            auto& dealer = dealerObj.Add<DeviceDealer>();
            auto& entrance = s.CreateObject("Entrance", &dealerObj);
            entrance.node().SetPosition({kEntranceX, 0, 0});
            auto& exit = s.CreateObject("Exit", &dealerObj);
            exit.node().SetPosition({kExitX, 0, 0});
            dealer.TargetCharger = charger;
            dealer.DeviceEntrance = entrance;
            dealer.DeviceExit = exit;
            charger.Dealer = dealer;

            auto& controlObj = s.CreateObject("ChargeControl", &chargerObj);
            auto& control = controlObj.Add<DeviceControlButton>();
            auto& anim = controlObj.Add<engine::AnimController>();
            control.Text3 = controlObj.Add<engine::TextLabel>();
            control.AttachedDealer = dealer;
            control.Charger = charger;
            charger.ChargingText = anim;
            dealer.Button = control;

            s.CreateObject("Taps", &root).Add<ClickManager>().Charger = charger;
            return root;
        });
        return true;
    }();
    (void)once;
}

// The board's packs and the tap's.
inline std::shared_ptr<SoundHolder> MakeSounds() { return board_test::MakeSounds({"Select", "Slap", "Buy", "Click"}); }

class ChargingGame : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        RegisterTemplates();
        data = std::make_shared<GameData>();
        for (int l = 0; l < board_test::kLevels; ++l)
            data->Generators.push_back({l, 1.0 + l, uint64_t(10) << l});
        data->Devices = {GameData::DeviceDescription{30, 1.0f, 10, 0, 2}, GameData::DeviceDescription{40, 0.5f, 10, 0, 2}};
        data->DevicesTemplates = {CarTemplate(0), CarTemplate(1)};
        data->LastCollectionCarLevel = {1};
        sounds = MakeSounds();
        engine::WallClock::Local = [] { return int64_t(1704067200000); };
    }
    void TearDown() override {
        scene.Clear();
        engine::WallClock::Local = nullptr;
        GameProcessTest::TearDown();
    }

    // Builds the game; `frames` are stepped after it (1: every first-frame hook has run).
    void Build(int frames = 1) {
        data->Init();
        scene.System<engine::InputSystem>();
        scene.Build([this](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            auto& game = s.CreateObject("Game");
            auto& services = s.CreateObject("Services", &game);
            money = &services.Add<MoneyService>();
            services.Add<PriceService>();

            auto& revealObj = s.CreateObject("Reveal", &game);
            reveal = &revealObj.Add<NewCar>();
            claim = &s.CreateObject("Claim", &revealObj);
            claim->SetActive(false);
            reveal->ClaimObj = claim;
            auto& transitObj = s.CreateObject("Transit", &revealObj);
            reveal->Transit = transitObj.Add<engine::AnimController>();
            transit = &transitObj.Add<Transit>();
            transit->newCar = reveal;

            auto& canvasObj = s.CreateObject("Canvas", &game);
            canvasObj.Add<engine::Canvas>();
            speedButton = &MakeButton(s, canvasObj, "UpgradeSpeedButton", {-300, -800});
            speed = &speedButton->Add<UpgradeEnergySpeed>();
            speed->Text = speedButton->FindChild("Price")->Get<engine::UiText>();
            moneyButton = &MakeButton(s, canvasObj, "UpgradeMoneyButton", {300, -800});
            income = &moneyButton->Add<UpgradeMoney>();
            income->Text = moneyButton->FindChild("Price")->Get<engine::UiText>();
            panel = &MakeButton(s, canvasObj, "Panel", {0, 600});

            // Last: the manager loads the location at its creation.
            levels = &s.CreateObject("Level", &game).Add<LevelManager>();
            levels->Levels = {Level{kLocation}};
            return game;
        });
        onLoad = levels->OnLevelLoad.Subscribe([this] { ++reloads; });
        Refresh();
        Frames(frames);
    }

    // A UI element with a graphic, a group, a button and BlockClick, and a price text child.
    engine::SceneObject& MakeButton(engine::Scene& s, engine::SceneObject& canvas, std::string name, engine::Vec2 at) {
        auto& o = s.CreateObject(std::move(name), &canvas);
        auto& rect = o.Add<engine::RectNode>();
        rect.sizeDelta = {240, 240};
        rect.SetAnchoredPosition(at);
        o.Add<engine::Image>();
        o.Add<engine::UiGroup>();
        o.Add<engine::Button>();
        o.Add<BlockClick>();
        auto& price = s.CreateObject("Price", &o);
        price.Add<engine::RectNode>().sizeDelta = {240, 60};
        price.Add<engine::UiText>();
        return o;
    }

    // Pointers into the location in place now (a reload replaces all of them).
    void Refresh() {
        charger = scene.Find<Charger>();
        dealer = scene.Find<DeviceDealer>();
        control = scene.Find<DeviceControlButton>();
        taps = scene.Find<ClickManager>();
        pools = scene.Find<PoolContainer>();
        board = scene.Find<CellManager>();
        controlAnim = control ? control->Get<engine::AnimController>() : nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kDt);
    }
    // Steps frames until `done` holds, at most `seconds` of frames; false when it never did.
    template <class F>
    bool FramesUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds / kDt) + 1; ++i) {
            if (done()) return true;
            scene.Step(kDt);
        }
        return done();
    }
    Device* Slot0() const {
        return charger && !charger->AttachedDevices.empty() ? charger->AttachedDevices[0].get() : nullptr;
    }
    // Lets the first device arrive on the charger.
    void ArriveFirst() { ASSERT_TRUE(FramesUntil([&] { return Slot0() && Slot0()->AcceptsCharge; }, 3.0f)); }
    // Feeds the charger until the device in slot 0 is found full.
    void FillToComplete() {
        charger->energyCount = 1e6;
        ASSERT_TRUE(FramesUntil([&] { return charger->EndCharging; }, 10.0f));
    }

    engine::InputSystem& input() { return scene.System<engine::InputSystem>(); }
    // A press and release at a screen point, one frame each.
    void TapAt(engine::Vec2 px) {
        input().SetPointer(px, true, true);
        Frames(1);
        input().SetPointer(px, false, true);
        Frames(1);
    }
    engine::Vec2 CenterOf(engine::SceneObject& o) { return input().ScreenPointOf(o); }
    // An athlete on a seat of the line, as the board restore places it.
    MergedObj& Place(int level, int seat) {
        GeneratorSeat& s = *board->Lines[0]->Seats[size_t(seat)];
        board->SetGenerator(level, s);
        return *board->Lines[0]->objs[size_t(seat)];
    }
    float Float(const char* key) { return GameStore::ReadFloat(key); }
    int Int(const std::string& key) { return GameStore::ReadInt(key); }
    std::vector<std::string> Sounds() { return SoundHolder::TakePlayedKeys(); }

    std::shared_ptr<GameData> data;
    std::shared_ptr<SoundHolder> sounds;
    engine::Scene scene;

    MoneyService* money = nullptr;
    NewCar* reveal = nullptr;
    // The claim panel's control: shown while a new car waits to be claimed.
    engine::SceneObject* claim = nullptr;
    LevelManager* levels = nullptr;
    // Location loads after the first.
    int reloads = 0;
    engine::Subscription onLoad;
    Transit* transit = nullptr;
    engine::SceneObject* speedButton = nullptr;
    engine::SceneObject* moneyButton = nullptr;
    engine::SceneObject* panel = nullptr;
    UpgradeEnergySpeed* speed = nullptr;
    UpgradeMoney* income = nullptr;

    Charger* charger = nullptr;
    DeviceDealer* dealer = nullptr;
    DeviceControlButton* control = nullptr;
    engine::AnimController* controlAnim = nullptr;
    ClickManager* taps = nullptr;
    PoolContainer* pools = nullptr;
    CellManager* board = nullptr;
};

}  // namespace charging_test
