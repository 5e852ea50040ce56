// The game framed on every portrait screen from 3:4 to 9:21: the whole ground the player
// plays on (seats, wires, the station and its car) is on screen and clear of the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "content/look/KeepClear.h"
#include "content/templates.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_atlas.h"
#include "engine/render/text_label.h"
#include "engine/ui/ui.h"
#include "game/audio/SoundHolder.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/SplitValue.h"
#include "game/levels/LevelManager.h"
#include "game/ui/IdleCollect.h"
#include "game/ui/UIManager.h"

#include "game_process.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

class Framing : public GameProcessTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        oldW = engine::Screen::width;
        oldH = engine::Screen::height;
        engine::Screen::width = GetParam().width;
        engine::Screen::height = GetParam().height;
        GameStore::WriteInt(PrefKeys::Tutorial, 1);
        scene = std::make_unique<engine::Scene>();
        scene->System<engine::InputSystem>();
        scene->Instantiate(content::kGameScene);
        scene->Step(1.0f / 60.0f);
    }
    void TearDown() override {
        scene.reset();
        GameProcessTest::TearDown();
        engine::Screen::width = oldW;
        engine::Screen::height = oldH;
        engine::Screen::safeArea = {};
    }
    engine::UiRect Rect(const char* name) {
        engine::SceneObject* o = scene->FindObject(name, true);
        EXPECT_TRUE(o) << name;
        return o ? o->Get<engine::RectNode>()->ScreenRect() : engine::UiRect{};
    }

    // The main camera and the loaded level's world matrix, once both exist.
    bool Framed(engine::Camera*& cam, engine::Mat4& levelToWorld) {
        cam = engine::Camera::Main(*scene);
        const engine::SceneObject* level = LevelManager::Default()->LoadedLevel();
        if (level) levelToWorld = level->node().WorldMatrix();
        return cam && level;
    }

    int oldW = 0, oldH = 0;
    std::unique_ptr<engine::Scene> scene;
};

TEST_P(Framing, TheGroundIsOnScreenAndClearOfTheHud) {
    engine::Camera* cam = engine::Camera::Main(*scene);
    ASSERT_TRUE(cam);
    const engine::SceneObject* level = LevelManager::Default()->LoadedLevel();
    ASSERT_TRUE(level);
    const engine::Mat4 toWorld = level->node().WorldMatrix();

    // What must be seen: every seat and its machine's top, every bend of every wire, the
    // station's pad, pillar and the car over it.
    struct Point {
        std::string what;
        engine::Vec3 at;  // in the level's space
    };
    std::vector<Point> points;
    for (int line = 0; line < content::kLines; ++line) {
        for (int seat = 0; seat < content::kSeatsPerLine; ++seat) {
            const std::string id = std::to_string(line) + "-" + std::to_string(seat);
            points.push_back({"seat " + id, {content::SeatX(seat), 0, content::LineZ(line)}});
            points.push_back({"athlete's head " + id, {content::SeatX(seat), 1.6f, content::LineZ(line)}});
        }
        for (engine::Vec3 p : content::BranchWirePoints(line)) points.push_back({"wire of line " + std::to_string(line), p});
    }
    for (engine::Vec3 p : content::MainWirePoints()) points.push_back({"main wire", p});
    const engine::Vec3 c = content::kChargerPosition;
    for (engine::Vec3 d : {engine::Vec3{-1.4f, 0, 0}, engine::Vec3{1.4f, 0, 0}, engine::Vec3{0, 1.6f, 0}, engine::Vec3{2.2f, 2.6f, 1.6f}})
        points.push_back({"station", c + d});

    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    const float margin = 0.02f * w;
    const engine::UiRect hud[] = {Rect("Balance"), Rect("BuyButton"), Rect("UpgradeSpeedButton"), Rect("UpgradeMoneyButton")};
    for (const Point& p : points) {
        const engine::Vec3 s = cam->WorldToScreenPoint(toWorld.TransformPoint(p.at));
        SCOPED_TRACE(p.what + " at " + std::to_string(s.x) + ", " + std::to_string(s.y));
        EXPECT_GT(s.z, 0);
        EXPECT_GE(s.x, margin);
        EXPECT_LE(s.x, w - margin);
        EXPECT_GE(s.y, margin);
        EXPECT_LE(s.y, h - margin);
        for (const engine::UiRect& r : hud) EXPECT_FALSE(r.Contains({s.x, s.y})) << "under the HUD";
    }
}

// The front line stands just above the buttons at every shape: its pads clear BUY and the
// upgrade buttons, and a tall phone's extra height goes to the sky, not to an empty strip of
// grass between the board and the buttons.
TEST_P(Framing, TheFrontLineSitsJustAboveTheButtons) {
    engine::Camera* cam = nullptr;
    engine::Mat4 toWorld;
    ASSERT_TRUE(Framed(cam, toWorld));
    scene->Step(1.0f / 60.0f);  // the framing's lens follows in the late frame
    const float h = float(engine::Screen::height);
    float buttonsTop = 0;
    for (const char* b : {"BuyButton", "UpgradeSpeedButton", "UpgradeMoneyButton"}) buttonsTop = std::max(buttonsTop, Rect(b).max.y);
    for (int seat = 0; seat < content::kSeatsPerLine; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        // The front edge of the seat's round pad.
        const engine::Vec3 front{content::SeatX(seat), 0, content::LineZ(0) - 0.62f};
        const float y = cam->WorldToScreenPoint(toWorld.TransformPoint(front)).y;
        EXPECT_GT(y, buttonsTop);
        EXPECT_LT(y - buttonsTop, 0.06f * h) << "an empty strip above the buttons";
    }
}

// Income popups read apart at every shape: with the widest amounts over four athletes of a
// line, each popup (at the peak of its bounce) stays clear of its neighbours and on screen.
TEST_P(Framing, IncomePopupsStayApartAndOnScreen) {
    engine::Camera* cam = nullptr;
    engine::Mat4 toWorld;
    ASSERT_TRUE(Framed(cam, toWorld));
    engine::gfx::FontAtlas& font = engine::gfx::FontAtlas::Embedded();
    const float w = float(engine::Screen::width);
    float lastRight = -1e9f;
    for (int seat = 0; seat < content::kSeatsPerLine; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        engine::SceneObject& athlete = scene->Instantiate(content::AthleteTemplate(content::kAthleteLevels));
        athlete.node().SetPosition(toWorld.TransformPoint({content::SeatX(seat), content::kBeltY, content::LineZ(0)}));
        engine::SceneObject& popup = *athlete.FindChild("EnergyWiev");
        auto* text = popup.FindChild("Text")->Get<engine::TextLabel>();
        text->text = "+888.88K";
        popup.SetActive(true);  // fitted as it is shown
        const float half = engine::gfx::MeasureText(font, text->text, 100.0f).x / 100.0f * text->size * 1.2f * 0.5f;
        const engine::Vec3 at = popup.node().Position();
        const float left = cam->WorldToScreenPoint(at - engine::Vec3{half, 0, 0}).x;
        const float right = cam->WorldToScreenPoint(at + engine::Vec3{half, 0, 0}).x;
        EXPECT_GT(left, lastRight) << "runs into the popup on its left";
        EXPECT_GE(left, 0);
        EXPECT_LE(right, w);
        lastRight = right;
    }
}

// The balance reads whole in its pill at every amount it can show: the widest figure of each
// suffix, outline included, stays clear of the pill's coin and inside the pill's round end.
TEST_P(Framing, TheWidestBalanceStaysClearOfThePillsCoin) {
    engine::SceneObject* labelObj = scene->FindObject("BalanceLabel", true);
    ASSERT_TRUE(labelObj);
    auto* label = labelObj->Get<engine::UiText>();
    const engine::UiRect box = Rect("BalanceLabel"), coin = Rect("Coin"), pill = Rect("Balance");
    const float scale = box.Size().x / labelObj->Get<engine::RectNode>()->sizeDelta.x;
    const float roundEnd = pill.Size().y * 0.25f;  // where the pill's right end starts to curve away
    for (const char* amount : {"888.88K", "888.88M", "888.88B", "888.88T", "888.88Q", "888.88S", "888"}) {
        const float half = (engine::gfx::MeasureText(engine::gfx::FontAtlas::Embedded(), amount, label->fontSize).x * 0.5f +
                            label->outlineWidth) * scale;
        const float mid = box.Center().x;
        EXPECT_GT(mid - half, coin.max.x) << amount << " runs onto the coin";
        EXPECT_LT(mid + half, pill.max.x - roundEnd) << amount << " runs off the pill";
    }
}

// The sky shows at the top of every shape: the ray through the top of the screen's middle
// passes the ground's far edge, and over everything of the far land.
TEST_P(Framing, TheSkyShowsAtTheTopOfTheScreen) {
    engine::Camera* cam = nullptr;
    engine::Mat4 toWorld;
    ASSERT_TRUE(Framed(cam, toWorld));
    const engine::SceneObject* level = LevelManager::Default()->LoadedLevel();
    const engine::Mat4 toLevel = toWorld.Inverse();
    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    const engine::Ray ray = cam->ScreenPointToRay({w * 0.5f, h * 0.99f});
    const engine::Vec3 from = toLevel.TransformPoint(ray.origin);
    const engine::Vec3 dir = toLevel.TransformPoint(ray.origin + ray.direction) - from;
    ASSERT_LT(dir.y, 0);
    auto at = [&](float z) { return from.y + dir.y * (z - from.z) / dir.z; };
    // Where it meets the ground's level lies past the grass's far edge...
    const engine::SceneObject* grass = level->FindChild("Ground/Grass");
    ASSERT_TRUE(grass);
    const float grassFarZ = grass->node().LocalPosition().z + grass->Get<engine::MeshRenderer>()->mesh->bounds.max.z;
    EXPECT_GT(from.z + dir.z * (-from.y / dir.y), grassFarZ);
    // ...and it passes over the far land: the hills' far row and the city.
    EXPECT_GT(at(content::kBackdropZ + 2.5f), content::kBackdropTop);
}

// A locked line's sign stands above the line in front of it: its price is never behind the
// tallest athlete there (the crowned top level) nor under that athlete's popup at the top
// of its rise.
TEST_P(Framing, LineSignsStandAboveTheAthletesInFrontAndTheirPopups) {
    engine::Camera* cam = nullptr;
    engine::Mat4 toWorld;
    ASSERT_TRUE(Framed(cam, toWorld));
    engine::SceneObject& top = scene->Instantiate(content::AthleteTemplate(content::kAthleteLevels));
    const float scale = content::AthleteScale(content::kAthleteLevels);
    const float headTop = top.FindChild("Scaler/Model/Body")->Get<engine::MeshRenderer>()->mesh->bounds.max.y * scale;
    const engine::SceneObject& popup = *top.FindChild("EnergyWiev");
    const float popupTop = popup.node().LocalPosition().y + content::kPopupRise +
                           popup.FindChild("Text")->Get<engine::TextLabel>()->size * 0.6f;
    for (int line = 1; line < content::kLines; ++line) {
        const engine::SceneObject* price = scene->FindObject("LineSign " + std::to_string(line), true)->FindChild("Board/Price");
        ASSERT_TRUE(price);
        const float label = price->Get<engine::TextLabel>()->size;
        // The bottom of the price's letters.
        const float priceBottom = cam->WorldToScreenPoint(price->node().Position() - engine::Vec3{0, label * 0.5f, 0}).y;
        for (int seat = 0; seat < content::kSeatsPerLine; ++seat) {
            SCOPED_TRACE("sign " + std::to_string(line) + ", seat " + std::to_string(seat) + " in front");
            const engine::Vec3 at{content::SeatX(seat), 0, content::LineZ(line - 1)};
            EXPECT_LT(cam->WorldToScreenPoint(toWorld.TransformPoint(at + engine::Vec3{0, headTop, 0})).y, priceBottom);
            EXPECT_LT(cam->WorldToScreenPoint(toWorld.TransformPoint(at + engine::Vec3{0, popupTop, 0})).y, priceBottom);
        }
    }
}

// A notched phone: the top and bottom of the HUD move in by the insets, and back when the
// insets go (the phone turned).
TEST_P(Framing, TheHudKeepsClearOfANotchAndTheHomeBar) {
    const engine::UiRect before[] = {Rect("Balance"), Rect("BuyButton")};
    engine::Screen::safeArea = {0, 0, 120, 70};
    scene->Step(1.0f / 60.0f);
    const float h = float(engine::Screen::height);
    EXPECT_LE(Rect("Balance").max.y, h - 120);
    EXPECT_NEAR(Rect("Balance").max.y, before[0].max.y - 120, 0.5f);
    EXPECT_NEAR(Rect("BuyButton").min.y, before[1].min.y + 70, 0.5f);
    engine::Screen::safeArea = {};
    scene->Step(1.0f / 60.0f);
    EXPECT_NEAR(Rect("Balance").max.y, before[0].max.y, 0.5f);
    EXPECT_NEAR(Rect("BuyButton").min.y, before[1].min.y, 0.5f);
}

// The lessons' banner lies over the open court, between the board's far line and the
// station's plaza: it hides neither the lights over the plaza nor the car's charge control.
TEST_P(Framing, TheLessonsBannerLiesOverTheCourtBetweenTheBoardAndTheStation) {
    TW::UI::Main::UIManager::Default()->SetCurentState(TW::UI::Main::UIState::Tutorial);
    for (int i = 0; i < 30; ++i) scene->Step(1.0f / 60.0f);  // shown, and its banner up
    engine::Camera* cam = engine::Camera::Main(*scene);
    const engine::Mat4 toWorld = LevelManager::Default()->LoadedLevel()->node().WorldMatrix();
    auto screenY = [&](engine::Vec3 at) { return cam->WorldToScreenPoint(toWorld.TransformPoint(at)).y; };
    const engine::Vec3 c = content::kChargerPosition;
    const float plazaFront = screenY({0, 0, c.z - 1.5f});
    const float farLine = screenY({0, 0, content::LineZ(content::kLines - 1)});
    const engine::UiRect banner = Rect("TutorialBanner");
    EXPECT_LE(banner.max.y, plazaFront);
    EXPECT_GE(banner.min.y, farLine);
}

// The next goals read at every shape: the cars left to the next model beside the car, the
// shelf's count on the collection button. Each is on screen, clear of the HUD and of what
// it is about (the car and its charge control), and its widest text fits its box.
TEST_P(Framing, TheNextGoalsReadBesideTheCarAndOnTheCollectionButton) {
    for (int i = 0; i < 5; ++i) scene->Step(1.0f / 60.0f);  // followed the framed camera
    engine::Camera* cam = nullptr;
    engine::Mat4 toWorld;
    ASSERT_TRUE(Framed(cam, toWorld));
    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    const float margin = 0.02f * w;
    const float scale = scene->FindObject("Canvas")->Get<engine::Canvas>()->ScaleFactor();
    engine::gfx::FontAtlas& font = engine::gfx::FontAtlas::Embedded();
    auto fits = [&](const char* label, std::string_view widest) {
        const engine::SceneObject* o = scene->FindObject(label, true);
        ASSERT_TRUE(o) << label;
        const engine::UiText* t = o->Get<engine::UiText>();
        if (!t) t = o->FindInChildren<engine::UiText>();
        ASSERT_TRUE(t) << label;
        const engine::UiRect box = t->Get<engine::RectNode>()->ScreenRect();
        for (std::string_view text : {std::string_view(t->text), widest}) {
            const engine::Vec2 size = engine::gfx::MeasureText(font, text, t->fontSize * scale);
            EXPECT_LE(size.x, box.Size().x) << label << " \"" << text << "\"";
            EXPECT_LE(size.y, box.Size().y * 1.2f) << label << " \"" << text << "\"";
        }
    };
    fits("CarGoalText", "10 / 10");
    fits("ShelfCount", "5/5");

    const engine::UiRect goal = Rect("CarGoal"), shelf = Rect("ShelfCount");
    for (const engine::UiRect& r : {goal, shelf}) {
        EXPECT_GE(r.min.x, margin);
        EXPECT_LE(r.max.x, w - margin);
        EXPECT_GE(r.min.y, margin);
        EXPECT_LE(r.max.y, h - margin);
    }
    auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const char* hud : {"Balance", "BuyButton", "UpgradeSpeedButton", "UpgradeMoneyButton", "CollectionButton",
                            "SettingsButton"})
        EXPECT_FALSE(overlap(goal, Rect(hud))) << "the car's goal under " << hud;
    // Not over the car, its pad or the battery over it.
    const engine::Vec3 c = toWorld.TransformPoint(content::kChargerPosition);
    std::vector<engine::Vec3> covered;
    for (float x : {-1.1f, 1.1f})
        for (float y : {0.0f, 1.0f}) covered.push_back(c + engine::Vec3{x, y, 0});
    const engine::SceneObject* control = scene->FindObject("ChargeControl");
    ASSERT_TRUE(control);
    for (float x : {-1.25f, 1.25f})
        for (float y : {-0.36f, 0.36f}) covered.push_back(control->node().WorldMatrix().TransformPoint({x, y, 0}));
    for (const engine::Vec3& p : covered) {
        const engine::Vec3 sp = cam->WorldToScreenPoint(p);
        EXPECT_FALSE(goal.Contains({sp.x, sp.y})) << "the car's goal covers " << sp.x << ", " << sp.y;
    }
}

// A milestone's banner over the board reads at every shape: on screen, clear of the HUD and
// of the car and its charge control, the longest name of a location inside its box.
TEST_P(Framing, AMilestoneBannerReadsOverTheCourtClearOfTheCarAndTheHud) {
    engine::SceneObject* banner = scene->FindObject("MilestoneBanner", true);
    ASSERT_TRUE(banner);
    banner->SetActive(true);
    for (int i = 0; i < 5; ++i) scene->Step(1.0f / 60.0f);
    engine::Camera* cam = nullptr;
    engine::Mat4 toWorld;
    ASSERT_TRUE(Framed(cam, toWorld));
    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    const float scale = scene->FindObject("MilestoneCanvas")->Get<engine::Canvas>()->ScaleFactor();
    engine::gfx::FontAtlas& font = engine::gfx::FontAtlas::Embedded();
    const engine::UiText* title = scene->FindObject("MilestoneTitle", true)->Get<engine::UiText>();
    std::vector<std::string> names = GameData::Default()->LocationsNames;
    names.push_back("CAR LEVEL 15");
    for (const std::string& name : GameData::Default()->CollectionsNames) names.push_back(name);
    for (const std::string& name : names)
        EXPECT_LE(engine::gfx::MeasureText(font, name, title->fontSize * scale).x, Rect("MilestoneTitle").Size().x) << name;

    const engine::UiRect r = Rect("MilestoneBanner");
    EXPECT_GE(r.min.x, 0);
    EXPECT_LE(r.max.x, w);
    EXPECT_GE(r.min.y, 0.02f * h);
    EXPECT_LE(r.max.y, 0.98f * h);
    auto overlap = [](const engine::UiRect& a, const engine::UiRect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (const char* hud : {"Balance", "BuyButton", "UpgradeSpeedButton", "UpgradeMoneyButton", "CarGoal"})
        EXPECT_FALSE(overlap(r, Rect(hud))) << "over " << hud;
    const engine::SceneObject* control = scene->FindObject("ChargeControl");
    ASSERT_TRUE(control);
    const engine::Vec3 c = toWorld.TransformPoint(content::kChargerPosition);
    for (engine::Vec3 p : {c + engine::Vec3{-1.1f, 0, 0}, c + engine::Vec3{1.1f, 0, 0},
                           control->node().WorldMatrix().TransformPoint({0, 0.36f, 0})}) {
        const engine::Vec3 sp = cam->WorldToScreenPoint(p);
        EXPECT_FALSE(r.Contains({sp.x, sp.y})) << "covers the car at " << sp.x << ", " << sp.y;
    }
}

// Coins paid from the idle popup land on the balance pill's coin, and their amounts go
// before they reach the balance: the figure that rolls as they land is never covered.
TEST_P(Framing, FlyingCoinsAmountsNeverCoverTheRollingBalance) {
    SplitValue::Write(2880000, PrefKeys::IdleMoney1, PrefKeys::IdleMoney2);
    for (int i = 0; i < 90; ++i) scene->Step(1.0f / 60.0f);
    IdleCollect* collect = scene->Find<IdleCollect>();
    ASSERT_TRUE(collect);
    collect->Collect();
    const engine::UiRect balance = Rect("BalanceLabel");
    const engine::UiRect coin = Rect("Coin");
    int seen = 0, landed = 0;
    for (int frame = 0; frame < 60; ++frame) {
        scene->Step(1.0f / 60.0f);
        for (const content::KeepClear* badge : scene->FindAll<content::KeepClear>()) {
            const engine::SceneObject& label = badge->label->object();
            const float alpha = engine::UiGroup::EffectiveAlpha(label);
            engine::UiRect r;
            ASSERT_TRUE(engine::UiScreenRect(label, r));
            if (alpha > 0.05f && r.Size().y > 1) ++seen;
            const bool covers = r.min.x < balance.max.x && balance.min.x < r.max.x && r.min.y < balance.max.y &&
                                balance.min.y < r.max.y;
            EXPECT_FALSE(covers && alpha > 0.05f) << "frame " << frame << ": an amount at alpha " << alpha;
            engine::UiRect badgeRect;
            engine::UiScreenRect(badge->object(), badgeRect);
            if (coin.Contains(badgeRect.Center())) ++landed;
        }
    }
    EXPECT_GT(seen, 0) << "the amounts read on the way";
    EXPECT_GT(landed, 0) << "the coins reach the pill's coin";
}

INSTANTIATE_TEST_SUITE_P(PortraitShapes, Framing,
                         ::testing::Values(Shape{"3x4", 1536, 2048}, Shape{"2x3", 1080, 1620}, Shape{"9x16", 1080, 1920},
                                           Shape{"9x18", 1080, 2160}, Shape{"9x19_5", 1080, 2340},
                                           Shape{"9x20", 1080, 2400}, Shape{"9x21", 1080, 2520}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
