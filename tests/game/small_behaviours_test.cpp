// The small presentation behaviours: spinning in game time, breathing, the first-slot
// material swap, the frame counter in real seconds, the space-key switch, and the level
// light that flips with the level events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/ambient/FPSCounter.h"
#include "game/ambient/GlyphTestWeaponSwitch.h"
#include "game/ambient/LightRotator.h"
#include "game/ambient/MaterialChanger.h"
#include "game/ambient/PulseAnim.h"
#include "game/ambient/Rotator.h"
#include "game/ambient/SlowmoToggler.h"
#include "game/economy/GameStore.h"
#include "game/levels/LevelManager.h"

#include "game_process.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class SmallBehaviours : public GameProcessTest {
protected:
    void TearDown() override {
        scene.Clear();
        GameProcessTest::TearDown();
    }
    void Frames(int n) {
        for (int f = 0; f < n; ++f) scene.Step(kFrame);
    }
    engine::Scene scene;
};

TEST_F(SmallBehaviours, ARotatorTurnsInGameTime) {
    // A quarter turn about the world up axis per second of game time: four real seconds at
    // a quarter speed. The object is tilted first, so turning about its own axis would show.
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        auto& o = scene.CreateObject("Sign");
        o.node().SetLocalEuler({30, 0, 0});
        o.Add<Rotator>().Speed = {0, 90, 0};
        scene.time().timeScale = scale;
        scene.Step(0);  // first frame, no time
        Frames(int(std::lround(60 / scale)));
        const Vec3 expected = engine::Quat::Euler(0, 90, 0).Rotate(engine::Quat::Euler(30, 0, 0).Rotate({0, 0, 1}));
        EXPECT_LT(engine::Distance(o.node().Forward(), expected), 1e-3f);
        scene.Clear();
    }
}

TEST_F(SmallBehaviours, APulseBreathesToOnePointTwoAndBack) {
    auto& o = scene.CreateObject("Bolt");
    o.Add<PulseAnim>();
    Frames(180);
    EXPECT_NEAR(o.node().LocalScale().x, 1.2f, 0.01f);
    Frames(180);
    EXPECT_NEAR(o.node().LocalScale().y, 1.0f, 0.01f);
}

TEST_F(SmallBehaviours, AMaterialSwapChangesOnlyTheFirstMatchingSlotOfActiveRenderers) {
    const engine::Material from{engine::Color::Red()}, to{engine::Color::White()}, other{engine::Color::Black()};
    auto& root = scene.CreateObject("Pillar");
    auto& own = root.Add<engine::MeshRenderer>();
    own.materials = {from, from};
    auto& plain = scene.CreateObject("Cap", &root).Add<engine::MeshRenderer>();
    plain.materials = {other};
    auto& hiddenObj = scene.CreateObject("Hidden", &root);
    auto& hidden = hiddenObj.Add<engine::MeshRenderer>();
    hidden.materials = {from};
    hiddenObj.SetActive(false);
    auto& changer = root.Add<MaterialChanger>();
    changer._from = from;
    changer._to = to;

    changer.OnAnimEvent("ChangeMaterials");
    EXPECT_EQ(own.materials, (std::vector<engine::Material>{to, from}));
    EXPECT_EQ(plain.materials, (std::vector<engine::Material>{other}));
    EXPECT_EQ(hidden.materials, (std::vector<engine::Material>{from}));
}

TEST_F(SmallBehaviours, TheFrameCounterCountsRealSecondsInSlowMotion) {
    auto& o = scene.CreateObject("FpsLabel");
    auto& text = o.Add<engine::UiText>();
    o.Add<FPSCounter>();
    o.Add<SlowmoToggler>().Slowmo(true);
    ASSERT_EQ(scene.time().timeScale, 0.25f);
    // Two real seconds at 60 frames a second; in game time only half a second passed.
    Frames(121);
    EXPECT_EQ(text.text, "60");
    EXPECT_NEAR(scene.time().time, 0.5, 0.01);
}

TEST_F(SmallBehaviours, TheSpaceKeyShowsTheSecondObjectThenTheFirstAgain) {
    auto& root = scene.CreateObject("Switch");
    auto& weapon = scene.CreateObject("Weapon", &root);
    auto& vaccum = scene.CreateObject("Vaccum", &root);
    vaccum.SetActive(false);
    auto& sw = root.Add<GlyphTestWeaponSwitch>();
    sw.weapon = &weapon;
    sw.vaccum = &vaccum;
    auto press = [&] {
        engine::Input::Of(scene).SetKey(engine::Key::Space, true);
        scene.Step(kFrame);
        engine::Input::Of(scene).SetKey(engine::Key::Space, false);
        scene.Step(kFrame);
    };
    Frames(3);  // no key, no change
    EXPECT_TRUE(weapon.ActiveSelf());
    press();
    EXPECT_FALSE(weapon.ActiveSelf());
    EXPECT_TRUE(vaccum.ActiveSelf());
    press();
    EXPECT_TRUE(weapon.ActiveSelf());
    EXPECT_FALSE(vaccum.ActiveSelf());
}

TEST_F(SmallBehaviours, TheLevelLightFlipsOnEveryLevelEventExceptInABonusLevel) {
    // No level entries: the manager loads nothing and the events are raised by hand.
    LevelManager& levels = scene.CreateObject("Levels").Add<LevelManager>();
    auto& sun = scene.CreateObject("Sun");
    auto& light = sun.Add<LightRotator>();
    light.rot0 = {50, 30, 0};
    light.rot1 = {50, -30, 0};
    scene.Step(kFrame);
    auto facing = [&](Vec3 euler) { return engine::Distance(sun.node().Forward(), engine::Quat::Euler(euler).Rotate({0, 0, 1})) < 1e-4f; };
    EXPECT_TRUE(facing(light.rot0));

    levels.OnLevelLoad.Invoke();
    EXPECT_TRUE(facing(light.rot1));
    EXPECT_TRUE(light.State());
    levels.OnLevelStarted.Invoke();
    EXPECT_TRUE(facing(light.rot0));
    EXPECT_FALSE(light.State());

    levels.isBonus = true;
    levels.OnLevelLoad.Invoke();
    levels.OnLevelStarted.Invoke();
    EXPECT_TRUE(facing(light.rot0));
    EXPECT_FALSE(light.State());

    // Gone, the light hears nothing more.
    levels.isBonus = false;
    scene.DestroyNow(sun);
    levels.OnLevelLoad.Invoke();
}

}  // namespace
