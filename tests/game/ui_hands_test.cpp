// The hint hands: their shared dip and release, the loops, and the hands that follow the pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "game/ui/FloatingHand.h"
#include "game/ui/FloatingHandStatic.h"
#include "game/ui/FloatingHandSwiping.h"
#include "game/audio/PressShake.h"
#include "game/ui/TutorialArrow.h"
#include "game/ui/TutorialHand.h"

namespace {

class Hands : public ::testing::Test {
protected:
    void SetUp() override {
        scene.System<engine::InputSystem>();
        canvas = &scene.CreateObject("Canvas");
        canvas->Add<engine::Canvas>();
    }
    engine::SceneObject& Ui(const char* name) {
        engine::SceneObject& o = scene.CreateObject(name, canvas);
        o.Add<engine::RectNode>();
        return o;
    }
    void Frame() { scene.Step(kStep); }
    void Seconds(float s) {
        for (int i = 0, n = int(std::lround(s / kStep)); i < n; ++i) Frame();
    }
    engine::InputSystem& input() { return scene.System<engine::InputSystem>(); }
    void Pointer(engine::Vec2 p, bool held) { input().SetPointer(p, held, true); }

    static constexpr float kStep = 0.01f;
    engine::Scene scene;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(Hands, TheStaticHandTapsEveryThreeQuartersOfASecond) {
    engine::SceneObject& o = Ui("Hand");
    auto& rt = *o.Get<engine::RectNode>();
    o.Add<FloatingHandStatic>();
    // Count the half-second rests in the released pose (the bounce eases touch their end
    // values on the way, so only a long stillness marks the end of a tap).
    int rests = 0, still = 0;
    for (int i = 0; i < 300; ++i) {  // three seconds
        Frame();
        const bool resting = std::fabs(rt.pivot.y - 0.72f) < 1e-5f && std::fabs(o.node().LocalScale().x - 1) < 1e-5f;
        still = resting ? still + 1 : 0;
        if (still == 30) ++rests;
    }
    EXPECT_EQ(rests, 4);  // after the taps at 0, 0.75, 1.5 and 2.25 s
    Seconds(0.1f);  // the fifth tap, begun at 3 s, is fully pressed in
    EXPECT_NEAR(o.node().LocalScale().x, 0.9f, 1e-4f);
    EXPECT_NEAR(rt.pivot.y, 0.91f, 1e-4f);
}

TEST_F(Hands, TheFloatingHandSitsOnThePointerAndAReleaseWaitsForTheDip) {
    engine::SceneObject& o = Ui("Hand");
    auto& rt = *o.Get<engine::RectNode>();
    o.Add<FloatingHand>();
    EXPECT_FALSE(input().CursorVisible());
    Pointer({120, 300}, false);
    Seconds(0.3f);
    EXPECT_NEAR(rt.pivot.y, 0.72f, 1e-4f) << "the first frame settles in the released pose";
    EXPECT_FLOAT_EQ(o.node().Position().x, 120);
    EXPECT_FLOAT_EQ(o.node().Position().y, 300);

    Pointer({130, 300}, true);
    Frame();
    Pointer({130, 300}, false);  // let go well before the 0.1 s dip ends
    Seconds(0.05f);
    EXPECT_GT(rt.pivot.y, 0.72f);
    Seconds(0.3f);
    EXPECT_NEAR(rt.pivot.y, 0.72f, 1e-4f);
    EXPECT_NEAR(o.node().LocalScale().x, 1.0f, 1e-4f);

    o.SetActive(false);
    EXPECT_TRUE(input().CursorVisible());
}

TEST_F(Hands, TheSwipeShowsOnTheWayLeftAndTravelsBackUnseen) {
    engine::SceneObject& o = Ui("Swipe");
    auto& group = o.Add<engine::UiGroup>();
    o.Add<FloatingHandSwiping>();
    auto x = [&] { return o.Get<engine::RectNode>()->AnchoredPosition().x; };
    Frame();
    EXPECT_NEAR(x(), 200, 1);
    // The first cycle fades out as soon as its press-in ends; later ones show the swipe.
    Seconds(2.0f);
    Seconds(0.5f);  // halfway through the second swipe to the left
    EXPECT_NEAR(x(), 0, 20);
    EXPECT_GT(group.alpha, 0.99f);
    Seconds(0.7f);  // lifted at -200, on its way back
    EXPECT_LT(group.alpha, 0.01f);
    EXPECT_GT(x(), -200);
}

TEST_F(Hands, TheArrowBobsTenUnitsAroundWhereItStarted) {
    engine::SceneObject& o = Ui("Arrow");
    o.Get<engine::RectNode>()->SetAnchoredPosition({40, 100});
    o.Add<TutorialArrow>().RT = o.Get<engine::RectNode>();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 320; ++i) {
        Frame();
        const engine::Vec2 p = o.Get<engine::RectNode>()->AnchoredPosition();
        EXPECT_FLOAT_EQ(p.x, 40);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    EXPECT_NEAR(lo, 90, 0.05f);
    EXPECT_NEAR(hi, 110, 0.05f);
}

class TutorialHandTest : public Hands {
protected:
    void SetUp() override {
        Hands::SetUp();
        Frame();  // the canvas takes its place on the screen first
        engine::SceneObject& o = Ui("TutorialHand");
        engine::SceneObject& img = Ui("Image");
        img.node().SetPosition({100, 100, 0});
        image = &img.Add<engine::Image>();
        hand = &o.Add<TutorialHand>();
        hand->_handImage = image;
        hand->_clickMoveTime = 0.2f;
        Pointer({100, 100}, false);
        Frame();
    }
    engine::Vec3 At() { return image->node().Position(); }

    engine::Image* image = nullptr;
    TutorialHand* hand = nullptr;
};

TEST_F(TutorialHandTest, ATapSendsTheHandThereSqueezesItAndIgnoresASecondTap) {
    Pointer({300, 400}, true);
    Frame();
    Pointer({300, 400}, false);
    Frame();
    Seconds(0.21f);
    EXPECT_NEAR(At().x, 300, 0.5f);
    EXPECT_NEAR(At().y, 400, 0.5f);
    float smallest = 1;
    for (int i = 0; i < 25; ++i) {
        Frame();
        smallest = std::min(smallest, image->node().LocalScale().x);
    }
    EXPECT_NEAR(smallest, 0.5f, 0.01f);
    // A tap elsewhere during the gesture changes nothing.
    Pointer({50, 50}, true);
    Frame();
    Pointer({50, 50}, false);
    Frame();
    Seconds(0.3f);
    EXPECT_NEAR(image->node().LocalScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(At().x, 300, 0.5f);
}

TEST_F(TutorialHandTest, ItTrailsAHeldPointerButNotOneHeldStill) {
    Pointer({100, 100}, true);  // pressed where the hand is: nothing to follow
    Seconds(0.2f);
    EXPECT_NEAR(At().x, 100, 1e-3f);
    Pointer({400, 100}, true);
    Frame();
    const float first = At().x;
    EXPECT_GT(first, 100);
    EXPECT_LT(first, 400);  // eased, not jumped
    Seconds(1.0f);
    EXPECT_NEAR(At().x, 400, 0.5f);
    EXPECT_NEAR(image->node().LocalScale().x, 0.6f, 0.05f) << "held on its target, it presses down";
}

TEST_F(TutorialHandTest, WithNoSpawnDistanceATrailMarkIsLeftEveryFrameAndFadesAway) {
    engine::Templates::Register("hands_test_trail", [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& o = s.CreateObject("Trail", parent);
        o.Add<engine::RectNode>();
        o.Add<engine::Image>();
        return o;
    });
    engine::SceneObject& holder = Ui("Trails");
    hand->_useTrail = true;
    hand->_trailSpawnDistance = 0;
    hand->_trailLifeTime = 0.1f;
    hand->_trailTemplate = "hands_test_trail";
    hand->_trailHolder = &holder;
    Seconds(0.05f);
    EXPECT_EQ(holder.node().Children().size(), 5u);
    const auto* first = holder.node().Children().front()->object().Get<engine::Image>();
    EXPECT_LT(first->color.a, 1.0f);
    EXPECT_NEAR(holder.node().Children().front()->object().node().Position().x, At().x, 1e-3f);
    Seconds(0.2f);
    // Each lives its life time: only the last tenth of a second's marks are left.
    EXPECT_LE(holder.node().Children().size(), 11u);
    EXPECT_GE(holder.node().Children().size(), 9u);
}

// ---- The refused press's shake ---------------------------------------------------------------------
// It swings both ways, dies down, and leaves what it shook exactly where something else put it
// meanwhile; a second refusal starts it again rather than stacking a second offset.
TEST_F(Hands, ARefusedPressShakesBothWaysAndEndsInPlace) {
    engine::SceneObject& button = Ui("Button");
    auto* rect = button.Get<engine::RectNode>();
    rect->SetAnchoredPosition({100, 50});
    PressShake::Refuse(button);
    PressShake* shake = button.Get<PressShake>();
    ASSERT_NE(shake, nullptr);
    float lo = 0, hi = 0;
    for (int i = 0; i < 12; ++i) {
        Frame();
        lo = std::min(lo, rect->AnchoredPosition().x - 100);
        hi = std::max(hi, rect->AnchoredPosition().x - 100);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 50);
    }
    EXPECT_GT(hi, PressShake::kUiAmplitude * 0.4f);
    EXPECT_LT(lo, -PressShake::kUiAmplitude * 0.3f);
    rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vec2{0, 30});  // moved by another hand
    PressShake::Refuse(button);
    EXPECT_EQ(button.Get<PressShake>(), shake);
    Seconds(PressShake::kDuration + 0.05f);
    EXPECT_FALSE(shake->Shaking());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 80);

    // A world object shakes along its own x and is put back when hidden mid-shake.
    engine::SceneObject& sign = scene.CreateObject("Sign");
    sign.node().SetLocalPosition({1, 2, 3});
    PressShake::Refuse(sign);
    Seconds(0.05f);
    EXPECT_NE(sign.node().LocalPosition().x, 1.0f);
    sign.SetActive(false);
    EXPECT_FLOAT_EQ(sign.node().LocalPosition().x, 1.0f);
}

}  // namespace
