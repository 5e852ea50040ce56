#pragma once
// A small code-built charging station for the charge, athlete-output and wire tests: the test
// level (test_level.h) with lines of four seats, every line unlocked, athletes of three
// levels in its pools; a branch wire per line and a main wire with their polylines, the
// charger with one device and its charge display, and the money service over a memory store.
//
// Geometry, chosen so that every polyline point has its own world position:
//   main wire at (0, 0, 100), its point k at local (0, 0, k * spacing);
//   branch wire of line L at (L * 50, 0, 0), its point i at local (i * spacing, 0, 0).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/line_renderer.h"
#include "game/board/CellManager.h"
#include "game/board/ChargingSphere.h"
#include "game/board/Generator.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/energy/LinesConection.h"
#include "game/energy/WireCreate.h"
#include "game_process.h"
#include "test_level.h"
#include "testing/station_parts.h"

namespace charge_test {

// Athletes of three levels: the configuration below has incomes for three.
inline constexpr int kLevels = 3;

class ChargeScene : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        data = std::make_shared<GameData>();
        data->Generators = {{0, 1.0, 10}, {1, 2.0, 20}, {2, 4.0, 40}};
        data->Devices = {GameData::DeviceDescription{25, 1.0f, 10, 0, 5}};
        data->DevicesTemplates = {"car"};
        data->LastCollectionCarLevel = {0};
        data->Init();
    }
    void TearDown() override {
        scene.Clear();
        GameProcessTest::TearDown();
    }

    // The whole station, built in one go so that every creation hook sees its fields.
    void Build(int lineCount = 1, float spacing = 1.0f) {
        lines.clear();
        branchWires.clear();
        scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            auto& root = s.CreateObject("Station");
            money = &s.CreateObject("Money", &root).Add<MoneyService>();
            s.CreateObject("Routes", &root).Add<LinesConection>();

            test_level::Shape shape;
            shape.lines = lineCount;
            shape.firstSeat = {0, 0, -10};
            shape.seatStep = {2.0f, 0, 0};
            shape.lineStep = {50.0f, 0, 0};
            shape.levels = kLevels;
            shape.poolCount = 4;
            shape.poolAt = {0, -20, 0};
            const test_level::Level level = test_level::Build(s, &root, shape);
            pool = level.pools;
            for (int line = 0; line < lineCount; ++line) level.board->ActiveAvailableLine(line);

            mainWire = &MakeWire(s, root, "MainWire", {0, 0, 100}, 8, spacing, [](int k, float d) {
                return engine::Vec3{0, 0, k * d};
            });
            mainWire->isMainLine = true;

            for (int line = 0; line < lineCount; ++line) {
                GeneratorPanel& panel = *level.board->Lines[size_t(line)];
                WireCreate& wire = MakeWire(s, root, "Wire " + std::to_string(line), {line * 50.0f, 0, 0}, 12,
                                            spacing, [](int i, float d) { return engine::Vec3{i * d, 0, 0}; });
                wire.MainLine = mainWire;
                wire.LineNum = 0;
                panel.wire = wire;
                lines.push_back(&panel);
                branchWires.push_back(&wire);
            }

            auto& chargerObj = s.CreateObject("Charger", &root);
            charger = &chargerObj.Add<Charger>();
            auto& car = s.CreateObject("Car", &chargerObj);
            device = &car.Add<Device>();
            device->AcceptsCharge = true;
            device->anim = car.Add<engine::AnimController>();
            charger->AttachedDevices.emplace_back(*device);
            chargingText = &s.CreateObject("ChargeDisplay", &chargerObj).Add<engine::AnimController>();
            charger->ChargingText = chargingText;
            return root;
        });
    }

    template <class PointAt>
    WireCreate& MakeWire(engine::Scene& s, engine::SceneObject& parent, std::string name, engine::Vec3 at, int count,
                         float spacing, PointAt pointAt) {
        auto& o = s.CreateObject(std::move(name), &parent);
        o.node().SetPosition(at);
        auto& line = o.Add<engine::LineRenderer>();
        line.worldSpace = false;
        for (int i = 0; i < count; ++i) line.points.push_back(pointAt(i, spacing));
        auto& wire = o.Add<WireCreate>();
        wire.lineRenderer = line;
        wire.Cylinder = test_level::kCylinderTemplate;
        return wire;
    }

    // An athlete of `level` on seat `seat` of line `line`, as a purchase places it.
    MergedObj& Place(int level, int line, int seat) {
        GeneratorSeat& gs = *lines[size_t(line)]->Seats[size_t(seat)];
        return *pool->GetFreeElement(level, gs);
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) scene.Step(dt);
    }

    int SpheresInFlight() const { return station_parts::SpheresInFlight(*pool); }

    std::shared_ptr<GameData> data;
    engine::Scene scene;

    MoneyService* money = nullptr;
    PoolContainer* pool = nullptr;
    WireCreate* mainWire = nullptr;
    std::vector<GeneratorPanel*> lines;
    std::vector<WireCreate*> branchWires;
    Charger* charger = nullptr;
    Device* device = nullptr;
    engine::AnimController* chargingText = nullptr;
};

}  // namespace charge_test
