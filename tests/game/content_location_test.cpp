// The authored first location, the athletes and the cars, run as the game runs them: the
// "game" template over a memory store, stepped frame by frame, with pointer input aimed
// through the real camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "content/look/CarryLift.h"
#include "content/look/DropHighlight.h"
#include "content/look/LineLook.h"
#include "content/look/palette.h"
#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_frame.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui.h"
#include "game/audio/SoundHolder.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/ChargingSphere.h"
#include "game/board/Generator.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/charging/DeviceDealer.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/energy/WireCreate.h"
#include "game/levels/LevelManager.h"
#include "game/ui/UIManager.h"
#include "game_scene_fixture.h"
#include "testing/colour_distance.h"
#include "testing/station_parts.h"

namespace {

using engine::Vec3;

// Relative luminance and the contrast ratio of two colours (as for legible text).
float Luminance(engine::Color c) {
    auto lin = [](float v) { return std::pow(std::max(v, 0.0f), 2.2f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(engine::Color a, engine::Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class Location : public GameSceneTest {
protected:
    // The game as it starts, one frame in (the board is restored and the wires are laid),
    // and past its loading screen (no analytics here: it waits out its time), which would
    // take the presses and cover the picture.
    void Start() {
        BuildGame();
        board = scene->Find<CellManager>();
        pools = scene->Find<PoolContainer>();
        charger = scene->Find<Charger>();
        ASSERT_TRUE(board && pools && charger);
        Frames(1);
        const auto* loading = TW::UI::Main::UIManager::Default()->PanelOf(TW::UI::Main::UIState::Loading);
        while (loading->CurrentPhase() != TW::UI::Main::Panel::Phase::Hidden) Frames(1);
    }

    GeneratorSeat& Seat(int line, int seat) { return *board->Lines[size_t(line)]->Seats[size_t(seat)]; }
    MergedObj* At(int line, int seat) { return board->Lines[size_t(line)]->objs[size_t(seat)].get(); }
    MergedObj& Place(int level, int line, int seat) {
        board->SetGenerator(level, Seat(line, seat));
        Frames(1);
        return *At(line, seat);
    }

    // The UI as the renderer receives it, on a 1080 x 1920 screen.
    engine::gfx::Frame UiFrame() {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::gfx::Frame f;
        f.width = 1080;
        f.height = 1920;
        engine::gfx::BuildUi(*scene, f);
        return f;
    }
    // The colour at `p` of the filled shapes drawn there, over `backdrop` (glyphs left out:
    // what text sits on).
    static engine::Color Under(const engine::gfx::Frame& frame, engine::Vec2 p, engine::Color backdrop) {
        engine::Color c = backdrop;
        for (const engine::gfx::UiItem& it : frame.ui) {
            if (it.kind != engine::gfx::UiKind::RoundRect || it.ring > 0 || std::fabs(it.rotation) > 1e-3f) continue;
            engine::Vec2 d{std::fabs(p.x - it.center.x), std::fabs(p.y - it.center.y)};
            engine::Vec2 inner = it.half - engine::Vec2(it.radius, it.radius) * 0.3f;  // well inside the corners
            if (d.x > inner.x || d.y > inner.y) continue;
            float a = it.color.a;
            c = {c.r * (1 - a) + it.color.r * a, c.g * (1 - a) + it.color.g * a, c.b * (1 - a) + it.color.b * a, 1};
        }
        return c;
    }
    engine::Vec2 CentreOf(const char* name) const {
        engine::SceneObject* o = scene->FindObject(name);
        EXPECT_TRUE(o) << name;
        return o ? o->Get<engine::RectNode>()->ScreenRect().Center() : engine::Vec2{};
    }

    // ---- The pointer, aimed through the main camera ----------------------------------------------
    engine::Vec2 ScreenOf(Vec3 world) {
        const Vec3 p = engine::Camera::Main(*scene)->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void PointerAt(engine::Vec2 p, bool held) {
        scene->System<engine::InputSystem>().SetPointer(p, held, true);
        Frames(1);
    }
    // Where a player puts a finger on an athlete: its middle.
    Vec3 Grip(const MergedObj& a) { return a.node().Position() + content::kAthleteTriggerCenter; }
    // Press on the athlete, carry it over `to` in a few moves, let the contacts settle, let go.
    void Carry(const MergedObj& a, Vec3 to) {
        const engine::Vec2 from = ScreenOf(Grip(a)), there = ScreenOf(to);
        PointerAt(from, true);
        for (int i = 1; i <= 8; ++i) PointerAt(from + (there - from) * (float(i) / 8.0f), true);
        Frames(4);
        PointerAt(there, false);
        Frames(1);
    }

    CellManager* board = nullptr;
    PoolContainer* pools = nullptr;
    Charger* charger = nullptr;
};

// ---- The board --------------------------------------------------------------------------------------

TEST_F(Location, TheBoardStartsWithLineZeroOpenAndTwoPricedSigns) {
    Start();
    ASSERT_EQ(board->Lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(board->Lines[size_t(i)]->Seats.size(), 4u);
        ASSERT_TRUE(board->Lines[size_t(i)]->wire);
        for (int j = 0; j < 4; ++j) {
            GeneratorSeat& s = Seat(i, j);
            EXPECT_EQ(s.object().name, "Seat " + std::to_string(i) + "-" + std::to_string(j));
            EXPECT_EQ(s.SeatNum, j);
            EXPECT_EQ(s.parentPanel.get(), board->Lines[size_t(i)].get());
            EXPECT_EQ(s.isAvailable, i == 0) << s.object().name;
            EXPECT_TRUE(s.isEmpty);
        }
    }
    EXPECT_EQ(board->CellsLineAvailable, (std::vector<bool>{true, false, false}));
    ASSERT_EQ(board->buyLines.size(), 2u);
    const struct {
        const char* name;
        int lineNum;
        const char* text;
    } signs[] = {{"LineSign 1", 2, "$900"}, {"LineSign 2", 3, "$50K"}};
    for (size_t k = 0; k < 2; ++k) {
        const BuyLine& sign = *board->buyLines[k];
        EXPECT_EQ(sign.object().name, signs[k].name);
        EXPECT_EQ(sign.LineNum, signs[k].lineNum);
        EXPECT_EQ(sign.Price, GameData::Default()->LinePrices[k]);
        ASSERT_TRUE(sign.Text);
        EXPECT_EQ(sign.Text->text, signs[k].text);
    }
    EXPECT_EQ(GameData::Default()->MaxLevel, int(pools->Templates.size()));
    EXPECT_EQ(board->GetFreeCell(), &Seat(0, 0));
}

TEST_F(Location, LockedLinesAreGreyedUntilTheyUnlock) {
    Start();
    auto lookOf = [&](int line) { return board->Lines[size_t(line)]->object().Get<content::LineLook>(); };
    auto machineAt = [&](int line, int seat) {
        const std::string name = "Machine " + std::to_string(line) + "-" + std::to_string(seat);
        return board->Lines[size_t(line)]->object().FindChild(name)->Get<engine::MeshRenderer>();
    };
    auto machine = [&](int line) { return machineAt(line, 0); };
    ASSERT_TRUE(lookOf(0) && lookOf(1) && lookOf(2));
    EXPECT_FALSE(lookOf(0)->ShowsLocked());
    EXPECT_TRUE(lookOf(1)->ShowsLocked());
    EXPECT_NE(machine(1)->mesh, machine(0)->mesh);  // the same treadmill, greyed
    board->ActiveAvailableLine(1);
    Frames(1);
    EXPECT_FALSE(lookOf(1)->ShowsLocked());
    EXPECT_EQ(machine(1)->mesh, machine(0)->mesh);
    EXPECT_TRUE(lookOf(2)->ShowsLocked());
    // The reveal sweeps from the left: the last machine is still grey, the first one flashes.
    EXPECT_TRUE(lookOf(1)->Revealing());
    EXPECT_NE(machineAt(1, 3)->mesh, machineAt(0, 3)->mesh);
    EXPECT_GT(machine(1)->materials[0].emissive.a, 0.3f);
    Seconds(content::LineLook::kSweepSeconds + content::LineLook::kFlashSeconds + 0.1f);
    EXPECT_FALSE(lookOf(1)->Revealing());
    EXPECT_EQ(machineAt(1, 3)->mesh, machineAt(0, 3)->mesh);
    EXPECT_EQ(machine(1)->materials[0].emissive.a, machine(0)->materials[0].emissive.a);
}

TEST_F(Location, RestingAthletesTouchNeitherEachOtherNorOtherSeats) {
    // A pressed athlete takes any same-level athlete or free seat it overlaps as its drop
    // target, so at rest nothing may overlap, or a press and release would merge or move.
    Start();
    board->ActiveAvailableLine(1);
    board->ActiveAvailableLine(2);
    std::vector<MergedObj*> athletes;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            if ((i + j) % 2 == 0) athletes.push_back(&Place(1, i, j));
    std::vector<const engine::Collider*> others;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            if (Seat(i, j).object().ActiveInScene()) others.push_back(Seat(i, j).Get<engine::Collider>());
    for (MergedObj* a : athletes) others.push_back(a->Get<engine::Collider>());
    for (MergedObj* a : athletes) {
        const engine::ColliderShape mine = a->Get<engine::Collider>()->WorldShape();
        for (const engine::Collider* o : others) {
            if (o == a->Get<engine::Collider>()) continue;
            EXPECT_FALSE(engine::ShapesOverlap(mine, o->WorldShape())) << a->seat->object().name << " / " << o->object().name;
        }
    }
}

TEST_F(Location, EveryLocationBuildsTheSameBoardInItsOwnPalette) {
    Start();
    std::set<std::vector<float>> skies;
    for (int i = 0; i < content::kLocations; ++i) {
        SCOPED_TRACE(content::LocationTemplate(i));
        // In place of the current location, as a change of location does.
        LevelManager::Default()->SelectLevel(i, false);
        ASSERT_TRUE(LevelManager::Default()->LoadedLevel());
        engine::SceneObject& level = *LevelManager::Default()->LoadedLevel();
        EXPECT_EQ(level.name, "Level Location " + std::to_string(i));
        EXPECT_EQ(scene->FindAll<CellManager>().size(), 1u);
        Frames(1);
        const CellManager* cells = level.FindInChildren<CellManager>();
        ASSERT_TRUE(cells);
        EXPECT_EQ(cells->Lines.size(), 3u);
        EXPECT_EQ(cells->buyLines.size(), 2u);
        const engine::Sky* sky = scene->Find<engine::Sky>();
        ASSERT_TRUE(sky);
        EXPECT_EQ(sky->top, content::look::kLocationPalettes[i].skyTop);
        skies.insert({sky->top.r, sky->top.g, sky->top.b});
    }
    EXPECT_EQ(skies.size(), size_t(content::kLocations));
}

// The colour difference the athletes are judged by: two published pairs of the CIEDE2000
// test data (Sharma, Wu and Dalal 2005).
TEST(ColourDistance, MatchesThePublishedCiede2000Pairs) {
    using testing_colour::DeltaE2000;
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    EXPECT_NEAR(DeltaE2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644, 1e-4);
    EXPECT_NEAR(DeltaE2000({2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}), 0.9082, 1e-4);
}

// Any two athlete levels read apart at a glance in every location, and none reads as grey:
// each body's colour as the mesh shader lights its side facing the camera, under that
// location's sun and ambient light (the rim and the highlight left out, which only lighten).
TEST_F(Location, EveryAthleteLevelReadsApartInEveryLocation) {
    constexpr double kApart = 20;   // CIEDE2000 between any two levels
    constexpr double kChroma = 30;  // CIE C*ab of every level
    Start();
    for (int i = 0; i < content::kLocations; ++i) {
        SCOPED_TRACE(content::LocationTemplate(i));
        LevelManager::Default()->SelectLevel(i, false);
        Frames(1);
        const engine::Light* sun = scene->Find<engine::Light>();
        const engine::Camera* camera = engine::Camera::Main(*scene);
        ASSERT_TRUE(sun && camera);
        const CellManager* cells = LevelManager::Default()->LoadedLevel()->FindInChildren<CellManager>();
        ASSERT_TRUE(cells);
        const Vec3 body = cells->Lines[0]->Seats[1]->node().Position() + Vec3{0, 0.72f, 0};
        const Vec3 n = (camera->node().Position() - body).Normalized();
        const Vec3 toLight = (sun->direction * -1.0f).Normalized();
        const float diffuse = std::clamp(engine::Dot(n, toLight) * 0.75f + 0.25f, 0.0f, 1.0f);
        const float up = n.y * 0.5f + 0.5f;
        auto lit = [&](engine::Color base) {
            auto channel = [&](float b, float sky, float ground, float light) {
                const float hemi = ground + (sky - ground) * up;
                return b * (hemi * 0.62f + light * sun->intensity * diffuse * 0.6f);
            };
            return engine::Color{channel(base.r, sun->ambient.r, sun->groundAmbient.r, sun->color.r),
                                 channel(base.g, sun->ambient.g, sun->groundAmbient.g, sun->color.g),
                                 channel(base.b, sun->ambient.b, sun->groundAmbient.b, sun->color.b), 1};
        };
        std::vector<engine::Color> shown;
        for (int level = 1; level <= content::kAthleteLevels; ++level) {
            shown.push_back(lit(content::look::AthleteColor(level)));
            const testing_colour::Lab lab = testing_colour::ToLab(shown.back());
            EXPECT_GT(std::hypot(lab.a, lab.b), kChroma) << "level " << level << " reads as grey";
        }
        for (int a = 0; a < content::kAthleteLevels; ++a)
            for (int b = a + 1; b < content::kAthleteLevels; ++b) {
                const double d = testing_colour::DeltaE2000Srgb(shown[size_t(a)], shown[size_t(b)]);
                EXPECT_GT(d, kApart) << "levels " << a + 1 << " and " << b + 1 << " run together";
            }
    }
}

// ---- Wires ---------------------------------------------------------------------------------------------

TEST_F(Location, EveryRouteStartsAtItsSeatAndEndsWhereItsLineJoinsTheMainWire) {
    Start();
    WireCreate* main = dynamic_cast<WireCreate&>(*board->Lines[0]->wire).MainLine.get();
    ASSERT_TRUE(main);
    ASSERT_TRUE(main->isMainLine);
    ASSERT_EQ(main->positions.size(), 8u);
    auto world = [](const WireCreate& w, int point) { return w.node().TransformPoint(w.positions[size_t(point)]); };
    // The main wire ends at the charger's pad.
    const Vec3 end = world(*main, 7), pad = charger->node().Position();
    EXPECT_LT(engine::Distance({end.x, 0, end.z}, {pad.x, 0, pad.z}), 1.6f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const WireCreate& wire = dynamic_cast<const WireCreate&>(*board->Lines[size_t(i)]->wire);
        ASSERT_EQ(wire.positions.size(), 12u);
        ASSERT_EQ(wire.posesLine.size(), 4u);
        EXPECT_EQ(wire.MainLine.get(), main);
        // The branch's last point is the main wire's point the pulse is handed to.
        EXPECT_LT(engine::Distance(world(wire, 11), world(*main, wire.LineNum)), 1e-4f);
        for (int j = 0; j < 4; ++j) {
            const Vec3 start = world(wire, wire.posesLine[size_t(j)].front());
            const Vec3 seat = Seat(i, j).node().Position();
            EXPECT_LT(engine::Distance({start.x, 0, start.z}, {seat.x, 0, seat.z}), 0.8f) << "seat " << j;
            EXPECT_EQ(wire.posesLine[size_t(j)].back(), 11);
        }
    }
}

TEST_F(Location, PulsesFromTheNearestAndFarthestSeatsDeliverTheirEnergy) {
    const struct {
        int line, seat;
    } cases[] = {{0, 0}, {2, 3}};
    for (auto c : cases) {
        SCOPED_TRACE("seat " + std::to_string(c.line) + "-" + std::to_string(c.seat));
        Start();
        for (int i = 1; i <= c.line; ++i) board->ActiveAvailableLine(i);
        MergedObj& a = Place(2, c.line, c.seat);
        // Off the charger's list: its ticks send nothing, the one pulse is sent by hand.
        pools->Generators.clear();
        Seconds(3);  // the first car has driven onto the pad
        Device* car = charger->AttachedDevices.empty() ? nullptr : charger->AttachedDevices[0].get();
        ASSERT_TRUE(car);
        auto delivered = [&] { return charger->energyCount + double(car->CurrentCharge); };
        const double before = delivered();
        a.Get<Generator>()->ViewEnergy();
        auto flying = [&] { return station_parts::SpheresInFlight(*pools); };
        EXPECT_EQ(flying(), 1);
        int frames = 0;
        while (flying() > 0 && frames < 60 * 20) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(flying(), 0);
        // A pulse is on its way for a few seconds, not a frame and not forever.
        EXPECT_GT(frames, 60);
        EXPECT_LT(frames, 60 * 10);
        Seconds(1);
        EXPECT_DOUBLE_EQ(delivered() - before, a.Get<Generator>()->EnergyPerSecond());
        scene->Clear();
    }
}

// ---- Athletes --------------------------------------------------------------------------------------------

TEST_F(Location, EachAthleteLevelHasItsOwnLookSizeAndBadge) {
    Start();
    std::set<uint64_t> bodies;
    float lastHeight = 0;
    for (int level = 1; level <= content::kAthleteLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::SceneObject& a = scene->Instantiate(content::AthleteTemplate(level));
        const MergedObj* m = a.Get<MergedObj>();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->WalkerLevel, level);
        EXPECT_EQ(a.Get<Generator>()->GeneratorType, level - 1);
        ASSERT_TRUE(m->anim);
        ASSERT_TRUE(m->SpawnParticle);
        EXPECT_EQ(m->anim->Graph()->FindState("Slap") >= 0, level == 3);
        const auto* trigger = a.Get<engine::Collider>();
        ASSERT_TRUE(trigger);
        EXPECT_TRUE(trigger->isTrigger);
        // One colour per level, and a little taller each time.
        bodies.insert(a.FindChild("Scaler/Model/Body")->Get<engine::MeshRenderer>()->mesh->id());
        const float height = a.FindChild("Scaler")->node().LocalScale().y;
        EXPECT_GT(height, lastHeight);
        lastHeight = height;
        EXPECT_EQ(a.FindChild("Badge/Level")->Get<engine::TextLabel>()->text, std::to_string(level));
        // The popup waits hidden, with its text under it.
        const engine::SceneObject* popup = a.Get<Generator>()->EnergyWiev.get();
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->ActiveSelf());
        EXPECT_TRUE(popup->FindInChildren<engine::TextLabel>(true));
    }
    EXPECT_EQ(bodies.size(), size_t(content::kAthleteLevels));
}

TEST_F(Location, TheIncomePopupShowsTheIncomeRisesAndHidesItself) {
    Start();
    MergedObj& a = Place(1, 0, 0);
    engine::SceneObject& popup = *a.Get<Generator>()->EnergyWiev;
    a.Get<Generator>()->ViewEnergy();
    Frames(1);
    EXPECT_TRUE(popup.ActiveSelf());
    engine::SceneObject& text = *popup.FindChild("Text");
    // The athlete's configured income at the first multiplier.
    EXPECT_EQ(text.Get<engine::TextLabel>()->text, "+" + MoneyService::AmountToString(a.Get<Generator>()->MoneyPerSecond()));
    const float start = text.node().LocalPosition().y;
    Seconds(0.5f);
    EXPECT_GT(text.node().LocalPosition().y, start + 0.1f);
    Seconds(0.6f);
    EXPECT_FALSE(popup.ActiveSelf());
}

TEST_F(Location, AthletesCarriedByTheFingerMergeMoveOrGoBack) {
    Start();
    board->ActiveAvailableLine(1);
    MergedObj& left = Place(1, 0, 0);
    MergedObj& right = Place(1, 0, 1);
    Seconds(0.5f);

    // Onto its partner: one level-2 athlete on the partner's seat, popping in.
    Carry(right, Grip(left));
    MergedObj* merged = At(0, 0);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->WalkerLevel, 2);
    EXPECT_EQ(At(0, 1), nullptr);
    EXPECT_TRUE(Seat(0, 1).isEmpty);
    EXPECT_TRUE(merged->isSpawning);
    EXPECT_EQ(pools->MergedObjs.size(), 1u);
    // It lights up as it pops in, and the halo is gone once the pop is over.
    const auto* glow = merged->object().FindChild("LevelUpGlow")->Get<engine::SpriteRenderer>();
    Frames(4);
    EXPECT_GT(glow->color.a, 0.3f);
    // The appearance ends, and with it the athlete can be carried again.
    Seconds(0.6f);
    EXPECT_EQ(glow->color.a, 0.0f);
    EXPECT_FALSE(merged->isSpawning);
    EXPECT_NEAR(merged->object().FindChild("Scaler/Model")->node().LocalScale().x, 1.0f, 1e-4f);

    // Onto a free seat of the next line: it moves there.
    const Vec3 target = Seat(1, 2).node().Position() + content::kSeatTriggerCenter;
    Carry(*merged, target);
    EXPECT_EQ(At(1, 2), merged);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_FALSE(Seat(1, 2).isEmpty);
    EXPECT_FALSE(Seat(1, 2).object().ActiveSelf());

    // Onto the empty ground between the lines: back to where it was picked up.
    const Vec3 home = merged->node().Position();
    Carry(*merged, {content::SeatX(3) + 1.2f, 0.5f, content::LineZ(1) - 1.0f});
    EXPECT_EQ(At(1, 2), merged);
    EXPECT_LT(engine::Distance(merged->node().Position(), home), 1e-4f);
}

TEST_F(Location, AnAthleteTakenOffTheBoardWhilePoppingComesBackReadyToDrag) {
    // The pop is what clears isSpawning. An athlete merged into during its pop goes back to
    // its pool before the pop ends; the running loop it starts with next time clears it.
    Start();
    MergedObj& a = Place(1, 0, 0);
    MergedObj& b = Place(1, 0, 1);
    Seconds(0.5f);
    Carry(b, Grip(a));
    MergedObj* popping = At(0, 0);
    ASSERT_TRUE(popping && popping->WalkerLevel == 2 && popping->isSpawning);
    // Taken off the board as a merge onto it does, in the middle of its pop.
    pools->ReturnElement(*popping, 2);
    Frames(1);
    MergedObj& again = Place(2, 0, 1);
    ASSERT_EQ(&again, popping);  // the first free clone of its pool
    Frames(1);
    EXPECT_FALSE(again.isSpawning);
}

TEST_F(Location, ACarriedAthleteMarksWhereItWouldLand) {
    Start();
    board->ActiveAvailableLine(1);
    MergedObj& left = Place(1, 0, 0);
    MergedObj& right = Place(1, 0, 1);
    Seconds(0.5f);
    const content::DropHighlight* mark = scene->Find<content::DropHighlight>();
    ASSERT_TRUE(mark);
    auto moveTo = [&](engine::Vec2 from, Vec3 to) {
        const engine::Vec2 there = ScreenOf(to);
        for (int i = 1; i <= 8; ++i) PointerAt(from + (there - from) * (float(i) / 8.0f), true);
        Frames(4);
        return there;
    };
    // Held, not yet carried: a tap marks nothing.
    engine::Vec2 at = ScreenOf(Grip(right));
    PointerAt(at, true);
    Frames(3);
    EXPECT_EQ(mark->Target(), nullptr);
    at = moveTo(at, Grip(left));
    EXPECT_EQ(mark->Target(), &left.object());
    at = moveTo(at, Seat(1, 2).node().Position() + content::kSeatTriggerCenter);
    EXPECT_EQ(mark->Target(), &Seat(1, 2).object());
    PointerAt(at, false);
    Frames(1);
    EXPECT_EQ(mark->Target(), nullptr);
    EXPECT_EQ(At(1, 2), &right);
}

// A full board paid on one tick: every athlete shows its popup in the same frame, and the
// popups start in a ripple (no two seats side by side, or one behind the other, together),
// all gone before the quickest next tick.
TEST_F(Location, OneTicksPopupsStartInARippleAndAreGoneWithinTheTick) {
    Start();
    board->ActiveAvailableLine(1);
    board->ActiveAvailableLine(2);
    std::vector<std::vector<MergedObj*>> grid(3);
    for (int line = 0; line < 3; ++line)
        for (int seat = 0; seat < 4; ++seat) grid[size_t(line)].push_back(&Place(1, line, seat));
    Seconds(0.5f);
    for (auto& row : grid)
        for (MergedObj* a : row) a->Get<Generator>()->ViewEnergy();
    Frames(1);
    auto state = [&](int line, int seat) {
        return std::string(grid[size_t(line)][size_t(seat)]->Get<Generator>()->EnergyWiev->Get<engine::AnimController>()->CurrentState());
    };
    std::set<std::string> starts;
    for (int line = 0; line < 3; ++line)
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE("seat " + std::to_string(line) + "-" + std::to_string(seat));
            starts.insert(state(line, seat));
            if (seat > 0) EXPECT_NE(state(line, seat), state(line, seat - 1));
            if (line > 0) EXPECT_NE(state(line, seat), state(line - 1, seat));
        }
    EXPECT_GE(starts.size(), 4u);
    Seconds(0.95f);
    for (auto& row : grid)
        for (MergedObj* a : row) EXPECT_FALSE(a->Get<Generator>()->EnergyWiev->ActiveSelf());
}

// Carried, the figure and its badge rise off the board (the athlete's own node stays at the
// hold height the drag rules give it); a press that is still a tap lifts nothing, and once
// set down the figure settles back to its seat pose.
TEST_F(Location, ACarriedAthleteIsLiftedAndSettlesWhenSetDown) {
    Start();
    MergedObj& a = Place(3, 0, 0);
    Seconds(0.5f);
    engine::SceneObject& figure = *a.object().FindChild("Scaler");
    engine::SceneObject& badge = *a.object().FindChild("Badge");
    const float rest = figure.node().LocalScale().x, badgeRest = badge.node().LocalPosition().y;
    const engine::Vec2 from = ScreenOf(Grip(a));
    PointerAt(from, true);
    Frames(10);
    EXPECT_EQ(figure.node().LocalPosition().y, 0.0f);
    const engine::Vec2 there = ScreenOf(Seat(0, 2).node().Position() + content::kSeatTriggerCenter);
    for (int i = 1; i <= 8; ++i) PointerAt(from + (there - from) * (float(i) / 8.0f), true);
    Frames(20);
    EXPECT_NEAR(figure.node().LocalPosition().y, content::CarryLift::kLift, 1e-4f);
    EXPECT_NEAR(badge.node().LocalPosition().y, badgeRest + content::CarryLift::kLift, 1e-4f);
    EXPECT_GT(figure.node().LocalScale().x, rest);
    PointerAt(there, false);
    Seconds(0.5f);
    EXPECT_EQ(At(0, 2), &a);
    EXPECT_EQ(figure.node().LocalPosition().y, 0.0f);
    EXPECT_EQ(figure.node().LocalScale().x, rest);
    EXPECT_EQ(badge.node().LocalPosition().y, badgeRest);
}

// ---- Cars --------------------------------------------------------------------------------------------------

// A full car: a shine sweeps across the battery on each bounce of the control, and is gone
// once the car is sent.
TEST_F(Location, AFullBatteryShinesUntilTheCarIsSent) {
    Start();
    engine::SceneObject* control = scene->FindObject("ChargeControl", true);
    ASSERT_TRUE(control);
    engine::SceneObject& shine = *control->FindChild("Bar/Shine");
    auto& anim = *control->Get<engine::AnimController>();
    EXPECT_FALSE(shine.ActiveSelf());
    anim.Play("Complete");
    Frames(2);
    EXPECT_TRUE(shine.ActiveSelf());
    const float from = shine.node().LocalPosition().x;
    Seconds(0.25f);
    EXPECT_GT(shine.node().LocalPosition().x, from + 0.3f);  // sweeping to the right
    Seconds(0.3f);
    EXPECT_FALSE(shine.ActiveSelf());                         // rests between bounces
    Seconds(0.3f);
    EXPECT_TRUE(shine.ActiveSelf());
    anim.Play("Sent");
    Frames(2);
    EXPECT_FALSE(shine.ActiveSelf());
}

TEST_F(Location, EveryCarLevelIsADeviceOfItsLevelWithAModelOfItsOwn) {
    Start();
    std::set<uint64_t> bodies;
    for (int level = 0; level < content::kCarLevels; ++level) {
        SCOPED_TRACE("car " + std::to_string(level));
        engine::SceneObject& car = scene->Instantiate(content::CarTemplate(level));
        const Device* d = car.Get<Device>();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->DeviceType, level);
        EXPECT_FALSE(d->AcceptsCharge);  // only once the dealer has it on the pad
        ASSERT_TRUE(d->anim);
        EXPECT_GE(d->anim->Graph()->FindParameter("Charging"), 0);
        bodies.insert(car.FindChild("Model/Body")->Get<engine::MeshRenderer>()->mesh->id());
        engine::SceneObject& model = scene->Instantiate(content::CarModelTemplate(level));
        EXPECT_EQ(model.Get<Device>(), nullptr);
        EXPECT_EQ(model.FindChild("Model/Body")->Get<engine::MeshRenderer>()->mesh->id(),
                  car.FindChild("Model/Body")->Get<engine::MeshRenderer>()->mesh->id());
    }
    EXPECT_EQ(bodies.size(), size_t(content::kCarLevels));
}

// World-space box around every shown mesh under `root`.
engine::Bounds WorldBounds(const engine::SceneObject& root) {
    std::vector<engine::MeshRenderer*> renderers;
    root.FindAllInChildren<engine::MeshRenderer>(renderers);
    engine::Bounds b{Vec3(1e9f, 1e9f, 1e9f), Vec3(-1e9f, -1e9f, -1e9f)};
    for (const engine::MeshRenderer* r : renderers) {
        const engine::Bounds& m = r->mesh->bounds;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p = r->node().TransformPoint(
                {corner & 1 ? m.max.x : m.min.x, corner & 2 ? m.max.y : m.min.y, corner & 4 ? m.max.z : m.min.z});
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        }
    }
    return b;
}

// The cars come and go along the road past the charging pillar: no car of any level, on its
// way from the entrance over the pad to the exit, drives through the pillar.
TEST_F(Location, CarsDriveInAndOutPastThePillarNotThroughIt) {
    Start();
    const engine::SceneObject* pillar = charger->object().FindChild("Pillar");
    ASSERT_TRUE(pillar && charger->Dealer && charger->Dealer->DeviceEntrance && charger->Dealer->DeviceExit);
    const engine::Bounds column = WorldBounds(*pillar);
    const float from = charger->Dealer->DeviceEntrance->node().Position().x;
    const float to = charger->Dealer->DeviceExit->node().Position().x;
    ASSERT_LT(from, column.min.x);
    ASSERT_GT(to, column.max.x);  // the road passes the pillar...
    for (int level = 0; level < content::kCarLevels; ++level) {
        SCOPED_TRACE("car " + std::to_string(level));
        engine::SceneObject& car = scene->Instantiate(content::CarTemplate(level));
        car.node().SetPosition(charger->node().Position());
        const engine::Bounds body = WorldBounds(car);
        // ...so the car, swept along it, must miss it across the road or above it.
        const bool across = body.max.z <= column.min.z || body.min.z >= column.max.z;
        const bool above = body.min.y >= column.max.y;
        EXPECT_TRUE(across || above) << "car z " << body.min.z << ".." << body.max.z << ", pillar z " << column.min.z
                                     << ".." << column.max.z;
        scene->DestroyNow(car);
    }
}

// The collection shows the cars side by side: any two levels differ at a glance, both in
// the colour of the body and in its outline (size of the body or of the wheels).
TEST_F(Location, NoTwoCarLevelsShareAShapeOrAColour) {
    Start();
    struct Look {
        engine::Color colour;
        engine::Vec3 size;
        float wheel;
    };
    std::vector<Look> looks;
    for (int level = 0; level < content::kCarLevels; ++level) {
        engine::SceneObject& model = scene->Instantiate(content::CarModelTemplate(level));
        const engine::Mesh& body = *model.FindChild("Model/Body")->Get<engine::MeshRenderer>()->mesh;
        const engine::Mesh& wheel = *model.FindChild("Model/Wheel 0")->Get<engine::MeshRenderer>()->mesh;
        ASSERT_FALSE(body.colors.empty());
        looks.push_back({body.colors[0], body.bounds.Size(), wheel.bounds.Size().y});  // the body panel comes first
    }
    for (int a = 0; a < content::kCarLevels; ++a)
        for (int b = a + 1; b < content::kCarLevels; ++b) {
            const Look &x = looks[size_t(a)], &y = looks[size_t(b)];
            const float colour = std::abs(x.colour.r - y.colour.r) + std::abs(x.colour.g - y.colour.g) +
                                 std::abs(x.colour.b - y.colour.b);
            const engine::Vec3 d = x.size - y.size;
            const float outline = std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z), std::abs(x.wheel - y.wheel)});
            EXPECT_GT(colour, 0.25f) << "cars " << a << " and " << b << " are the same colour";
            EXPECT_GT(outline, 0.1f) << "cars " << a << " and " << b << " have the same shape";
        }
}

// On the shelf a car not yet collected is a dark outline, so a collected car must never look
// like one: seen from above, as the shelf shows it, a good part of every car's top is light,
// a black car's as well (its lacquer's sheen and the light along its edges).
TEST_F(Location, EveryCarCatchesTheLightWhereANotCollectedOneIsDark) {
    Start();
    for (int level = 0; level < content::kCarLevels; ++level) {
        engine::SceneObject& model = scene->Instantiate(content::CarModelTemplate(level));
        const engine::Mesh& body = *model.FindChild("Model/Body")->Get<engine::MeshRenderer>()->mesh;
        // The body seen from straight above: on a grid over its outline, the colour of the
        // highest surface at each point.
        constexpr int kGrid = 48;
        const Vec3 lo = body.bounds.min, size = body.bounds.Size();
        std::vector<float> height(kGrid * kGrid, -1e9f);
        std::vector<bool> lit(kGrid * kGrid, false);
        for (size_t t = 0; t + 2 < body.indices.size(); t += 3) {
            const uint32_t ia = body.indices[t], ib = body.indices[t + 1], ic = body.indices[t + 2];
            const Vec3 a = body.positions[ia], b = body.positions[ib], c = body.positions[ic];
            const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            if (std::fabs(det) < 1e-9f) continue;
            const engine::Color col = body.colors[ia];
            const bool light = 0.2126f * col.r + 0.7152f * col.g + 0.0722f * col.b > 0.3f;
            for (int gx = 0; gx < kGrid; ++gx)
                for (int gz = 0; gz < kGrid; ++gz) {
                    const float x = lo.x + size.x * (float(gx) + 0.5f) / kGrid, z = lo.z + size.z * (float(gz) + 0.5f) / kGrid;
                    const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
                    const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
                    if (u < 0 || v < 0 || u + v > 1) continue;
                    const float y = a.y + (b.y - a.y) * u + (c.y - a.y) * v;
                    const size_t cell = size_t(gx * kGrid + gz);
                    if (y > height[cell]) {
                        height[cell] = y;
                        lit[cell] = light;
                    }
                }
        }
        int covered = 0, light = 0;
        for (size_t cell = 0; cell < height.size(); ++cell)
            if (height[cell] > -1e9f) {
                ++covered;
                light += lit[cell];
            }
        ASSERT_GT(covered, 0);
        EXPECT_GT(float(light) / float(covered), 0.25f) << "car " << level << " is dark all over, like a car not yet collected";
        scene->DestroyNow(model);
    }
}

// ---- HUD ---------------------------------------------------------------------------------------------------

// A dimmed button keeps the rule (its group at alpha 0.7) but is not see-through: the court
// line behind it does not show, and its red price reads on it.
TEST_F(Location, DimmedButtonsAreOpaqueAndTheirRedPricesRead) {
    // An empty purse: every price is out of reach.
    GameStore::WriteInt(PrefKeys::MoneyCount1, 0);
    GameStore::WriteInt(PrefKeys::MoneyCount2, 0);
    Start();
    Frames(2);
    const engine::gfx::Frame frame = UiFrame();
    const struct {
        const char* button;
        const char* price;
    } buttons[] = {{"BuyButton", "BuyPrice"}, {"UpgradeSpeedButton", "SpeedPrice"}, {"UpgradeMoneyButton", "IncomePrice"}};
    const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        engine::SceneObject* button = scene->FindObject(b.button);
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->Get<engine::UiGroup>());
        EXPECT_FLOAT_EQ(button->Get<engine::UiGroup>()->alpha, 0.7f);
        // Opaque: the same colour whether a white line or dark grass lies behind.
        engine::UiRect r = button->Get<engine::RectNode>()->ScreenRect();
        for (engine::Vec2 p : {engine::Vec2(r.min.x + r.Size().x * 0.12f, r.Center().y), engine::Vec2(r.max.x - r.Size().x * 0.12f, r.Center().y)}) {
            engine::Color onWhite = Under(frame, p, white), onBlack = Under(frame, p, black);
            EXPECT_NEAR(onWhite.r, onBlack.r, 0.01f);
            EXPECT_NEAR(onWhite.g, onBlack.g, 0.01f);
            EXPECT_NEAR(onWhite.b, onBlack.b, 0.01f);
        }
        // Legible: the red price, faded with its button, against what it sits on.
        engine::SceneObject* price = scene->FindObject(b.price);
        ASSERT_TRUE(price);
        const engine::Color text = price->Get<engine::UiText>()->color;
        EXPECT_GT(text.r, 0.9f);
        EXPECT_LT(text.g, 0.1f);  // red: the rule for an unaffordable price
        engine::Color under = Under(frame, CentreOf(b.price), white);
        engine::Color shown{text.r * 0.7f + under.r * 0.3f, text.g * 0.7f + under.g * 0.3f, text.b * 0.7f + under.b * 0.3f, 1};
        EXPECT_GE(Contrast(shown, under), 2.5f);
    }
}

}  // namespace
