// The camera's states, the covering transition and the field of view by screen shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/virtual_camera.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/levels/LevelManager.h"
#include "game/ui/CameraSystem.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/ResolutionHandler.h"
#include "game/ui/RigcamResolutionHandler.h"

#include "game_process.h"

namespace {

using TW::UI::Camera::CameraState;
using TW::UI::Camera::CameraSystem;

// Sets the screen for one case and puts the old one back.
class ScreenScope {
public:
    // The old size is saved in the initialiser list, before the body overwrites it.
    ScreenScope(int w, int h) : w_(engine::Screen::width), h_(engine::Screen::height) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
    ~ScreenScope() {
        engine::Screen::width = w_;
        engine::Screen::height = h_;
    }

private:
    int w_, h_;
};

// The shape is height over width. Strictly between 1.7 and 1.8 gives 60, a second band that opens
// above 2.1 gives 75, and the other shapes here keep the value passed in, 48. So 1701 / 1000 =
// 1.701 is in the first band and 1700 / 1000 is not.
TEST(FieldOfView, BandsByScreenShapeWithOpenEnds) {
    struct Case {
        int width, height;
        float fov;
    };
    const Case cases[] = {
        {1080, 1920, 60},  // 1.778
        {1080, 2340, 75},  // 2.167
        {1080, 2160, 48},  // 2.0: between the bands
        {1080, 2400, 48},  // 2.222: above the upper band
        {1536, 2048, 48},  // 1.333
        {1000, 1700, 48},  // exactly 1.7: the bound itself is out
        {1000, 1800, 48},  // exactly 1.8
        {1000, 2100, 48},  // exactly 2.1
        {1000, 1701, 60},
        {1000, 2199, 75},
        {1920, 1080, 48},  // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(ResolutionHandler::FieldOfViewFor(c.width, c.height, 48), c.fov);
        // Both handlers use the rule once, at creation, on their own camera.
        ScreenScope screen(c.width, c.height);
        // Declared after the screen scope, so it is destroyed first, while the changed size is
        // still in place.
        engine::Scene scene;
        scene.Build([](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            engine::SceneObject& o = s.CreateObject("Cam");
            o.Add<engine::Camera>().fieldOfView = 48;
            o.Add<ResolutionHandler>();
            o.Add<engine::VirtualCamera>().Lens.fieldOfView = 48;
            o.Add<RigcamResolutionHandler>();
            return o;
        });
        engine::SceneObject& cam = *scene.FindObject("Cam");
        EXPECT_EQ(cam.Get<engine::Camera>()->fieldOfView, c.fov);
        EXPECT_EQ(cam.Get<engine::VirtualCamera>()->Lens.fieldOfView, c.fov);
        // 1080x2340 is a 75 shape, so a handler that followed the size would show up in each case
        // that expects 48 or 60. The scope above still restores the size from before the case.
        engine::Screen::width = 1080;
        engine::Screen::height = 2340;
        scene.Step(1.0f / 60);
        EXPECT_EQ(cam.Get<engine::VirtualCamera>()->Lens.fieldOfView, c.fov) << "a later size is not followed";
    }
}

// Builds a camera rig on demand and records each state change it announces. A test that wants the
// camera angles off changes the game data before it calls Make.
class CameraStates : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        data = std::make_shared<GameData>();
        data->useCameraAngles = true;
        data->Init();
    }
    void TearDown() override {
        // Cleared by hand while the base fixture is still set up. As a member the scene would
        // otherwise outlive the base TearDown, and also the list of changes that the rig's
        // callback writes to.
        scene.Clear();
        GameProcessTest::TearDown();
    }
    // Returns a component that the scene owns, so the reference is good until the scene is
    // cleared. Without a controller, the fixture's pointer to it stays null.
    CameraSystem& Make(bool withController) {
        CameraSystem* cs = nullptr;
        scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            engine::SceneObject& o = s.CreateObject("CameraRig");
            cs = &o.Add<CameraSystem>();
            if (withController) {
                auto graph = std::make_shared<engine::AnimGraph>();
                // These are the names the tests read back. They are not all the names of the
                // states: Process plays Game and Win plays Finish.
                for (const char* name : {"Default", "Start", "Game", "Finish"})
                    graph->AddState(name, std::make_shared<engine::AnimClip>(1.0f));
                controller = &o.Add<engine::AnimController>();
                controller->SetGraph(graph);
                cs->_animationController = controller;
            }
            // Subscribed before the first step, so the opening change from Default to Start is
            // recorded too.
            cs->OnStateChanged.Subscribe([this](CameraState from, CameraState to) { changes.push_back({from, to}); }).Detach();
            return o;
        });
        return *cs;
    }

    std::shared_ptr<GameData> data;
    engine::Scene scene;
    engine::AnimController* controller = nullptr;
    std::vector<std::pair<CameraState, CameraState>> changes;
};

TEST_F(CameraStates, EachStatePlaysItsAnimationAndIsTold) {
    CameraSystem& cs = Make(true);
    EXPECT_EQ(CameraSystem::Default(), &cs);
    scene.Step(1.0f / 60);
    EXPECT_EQ(cs.CurentState(), CameraState::Start);
    EXPECT_EQ(controller->CurrentState(), "Start");
    cs.SetCurentState(CameraState::Process);
    EXPECT_EQ(controller->CurrentState(), "Game");
    cs.SetCurentState(CameraState::Win);
    EXPECT_EQ(controller->CurrentState(), "Finish");
    cs.SetCurentState(CameraState::Win);  // the same state: nothing played, nothing told
    using P = std::pair<CameraState, CameraState>;
    // Four changes were asked for, counting the opening one, but the repeated Win adds no entry.
    EXPECT_EQ(changes, (std::vector<P>{{CameraState::Default, CameraState::Start},
                                       {CameraState::Start, CameraState::Process},
                                       {CameraState::Process, CameraState::Win}}));
}

TEST_F(CameraStates, WithoutAnglesEveryRequestIsDefaultAndNothingHappens) {
    data->useCameraAngles = false;
    CameraSystem& cs = Make(true);
    scene.Step(1.0f / 60);
    // Played by hand to give a known state: if the Win request reached the controller, it would
    // read Finish below.
    controller->Play("Game");
    cs.SetCurentState(CameraState::Win);
    EXPECT_EQ(cs.CurentState(), CameraState::Default);
    EXPECT_EQ(controller->CurrentState(), "Game");
    EXPECT_TRUE(changes.empty());
}

TEST_F(CameraStates, WithoutAControllerStatesStillChange) {
    CameraSystem& cs = Make(false);
    scene.Step(1.0f / 60);
    cs.SetCurentState(CameraState::Process);
    EXPECT_EQ(cs.CurentState(), CameraState::Process);
    // The opening change from Default to Start counts as well as the requested one.
    EXPECT_EQ(changes.size(), 2u);
}

// The camera follows the level: loaded (and each later load) Start, started Process one frame
// later, won Win.
TEST_F(CameraStates, TheCameraFollowsTheLevelsLoadStartAndWin) {
    engine::Templates::Register("camera_test_level", [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        return s.CreateObject("Level", parent);
    });
    LevelManager* levels = nullptr;
    scene.Build([&](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
        engine::SceneObject& root = s.CreateObject("Game");
        levels = &s.CreateObject("Levels", &root).Add<LevelManager>();
        // The same template twice, so that NextLevel has a second entry to go to.
        levels->Levels = {{"camera_test_level"}, {"camera_test_level"}};
        return root;
    });
    CameraSystem& cs = Make(true);
    scene.Step(1.0f / 60);
    EXPECT_EQ(controller->CurrentState(), "Start");
    levels->StartLevel();
    // Two steps, because the camera follows the start of the level one frame late.
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_EQ(cs.CurentState(), CameraState::Process);
    EXPECT_EQ(controller->CurrentState(), "Game");
    levels->isWin = true;
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_EQ(controller->CurrentState(), "Finish");
    levels->NextLevel();
    // Read with no step in between: the camera must be back at Start by the time NextLevel
    // returns.
    EXPECT_EQ(cs.CurentState(), CameraState::Start);
}

// Puts the effect beside a tagged main camera under one root and runs one frame. Nothing here
// parents the effect to the camera, so the first test shows that it moves there by itself.
class Transition : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build([this](engine::Scene& s, engine::SceneObject*) -> engine::SceneObject& {
            engine::SceneObject& root = s.CreateObject("Root");
            engine::SceneObject& cam = s.CreateObject("Main Camera", &root);
            cam.tag = "MainCamera";
            cam.node().SetLocalPosition({0, 10, -5});
            cam.Add<engine::Camera>().nearClip = 0.5f;
            engine::SceneObject& fx = s.CreateObject("Transition", &root);
            effect = &fx.Add<LevelTransitionEffect>();
            auto& back = s.CreateObject("Back", &fx).Add<engine::SpriteRenderer>();
            // Only the back is given a colour; the first test expects the mask to have taken it
            // over.
            back.color = engine::Color::Hex(0x203040);
            mask = &s.CreateObject("Hole", &fx).Add<engine::SpriteMask>();
            effect->_back = &back;
            effect->_hole = mask;
            return root;
        });
        scene.Step(1.0f / 60);
    }
    // Runs whole steps of 0.01 s. Adding 0.5 rounds to the nearest count, since a float product
    // just under a whole number would otherwise lose a step; 0.25 gives 25 steps.
    void Seconds(float s) {
        for (int i = 0, n = int(s * 100 + 0.5f); i < n; ++i) scene.Step(0.01f);
    }
    // 0 is full cover and 1 is fully open.
    float Hole() const { return mask->node().LocalScale().x; }

    engine::Scene scene;
    LevelTransitionEffect* effect = nullptr;
    engine::SpriteMask* mask = nullptr;
};

TEST_F(Transition, SitsOnTheMainCameraJustBeyondItsNearPlane) {
    engine::Camera* cam = engine::Camera::Main(scene);
    EXPECT_EQ(effect->node().Parent(), &cam->node());
    // The near plane of 0.5 from SetUp plus 0.01.
    EXPECT_FLOAT_EQ(effect->node().LocalPosition().z, 0.51f);
    EXPECT_EQ(mask->color, engine::Color::Hex(0x203040));
    EXPECT_EQ(LevelTransitionEffect::Default(), effect);
}

TEST_F(Transition, TheCallbackRunsAtFullCoverThenTheHoleOpens) {
    float holeAtCallback = -1;
    // A negative time means that the callback has not run yet, which the check halfway through the
    // closing relies on.
    double calledAt = -1;
    const double start = scene.time().time;
    effect->DoTransition([&] {
        holeAtCallback = Hole();
        calledAt = scene.time().time - start;
    });
    Seconds(0.25f);
    EXPECT_GT(Hole(), 0.0f);
    EXPECT_LT(Hole(), 1.0f);
    EXPECT_LT(calledAt, 0);
    // 0.55 s in all, just past the 0.5 s closing. The tolerance on the call time leaves room for
    // one step of 0.01 s.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(holeAtCallback, 0.0f);
    EXPECT_NEAR(calledAt, 0.5, 0.011);
    // 1.15 s in all, beyond 0.5 s of closing and 0.5 s of opening.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Hole(), 1.0f);
}

TEST_F(Transition, OverlappingCallsEachRunAndAnEmptyOneStillCloses) {
    int calls = 0;
    effect->DoTransition([&] { ++calls; });
    Seconds(0.2f);
    // Comes 0.2 s into the first closing, so the two transitions overlap; neither callback may be
    // dropped.
    effect->DoTransition([&] { ++calls; });
    Seconds(1.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(Hole(), 1.0f);

    effect->DoTransition();
    // Just the closing time, so the hole is read at full cover although there is no callback to
    // run. The 0.55 s after it covers the opening with five steps to spare.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Hole(), 0.0f);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(Hole(), 1.0f);
}

}  // namespace
