// Barrier transitions: the activator's tag and body rules, the shuttle between two points,
// the spin and its slow-down, and the even-rate swing on physics steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/event.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/ambient/BarrierActivator.h"
#include "game/ambient/BarrierMoveTransition.h"
#include "game/ambient/BarrierRotateTransition.h"
#include "game/ambient/BarrierSwingTransition.h"

namespace {

using namespace Tallowin::BarrierTransitions;
using engine::Quat;
using engine::Vec3;

// Scene time advances in frames of this length, while the spin and swing tests count physics steps
// of 0.02 s, so six frames cover about five steps.
constexpr float kFrame = 1.0f / 60.0f;
const Vec3 kFar{100, 0, 0};

// gtest builds a new fixture for each test, so each starts with an empty scene. Time passes only
// through Run, so the moments quoted in a test are the sums of its Run calls.
class Barriers : public ::testing::Test {
protected:
    void Run(float seconds) {
        // Rounding keeps a float quotient just under a whole number from losing a frame: 0.55 s
        // gives 33 frames, not 32.
        for (int f = 0; f < int(std::lround(seconds / kFrame)); ++f) scene.Step(kFrame);
    }
    // Degrees the object is turned about `axis` from where it started, signed.
    static float TurnAbout(const engine::SceneObject& o, Vec3 axis) {
        // A unit quaternion holds the sine and cosine of half the angle, so atan2 gives the half
        // angle and the result is doubled: a quarter turn has s and w near 0.707, which gives 45,
        // then 90. The axis must be of unit length and the object must start unrotated.
        const Quat q = o.node().LocalRotation();
        const float s = engine::Dot(Vec3(q.x, q.y, q.z), axis);
        return 2.0f * std::atan2(s, q.w) * engine::kRad2Deg;
    }
    // The tag goes on the body, not on the object, and a null bodyTag leaves the object with a
    // collider alone. Movers start at kFar, clear of the zone, until a test places them.
    engine::SceneObject& Mover(const char* name, const char* bodyTag) {
        auto& o = scene.CreateObject(name);
        o.node().SetPosition(kFar);
        o.Add<engine::SphereCollider>().radius = 0.5f;
        if (bodyTag) o.Add<engine::Body>().tag = bodyTag;
        return o;
    }
    // The zone is never moved, so a test enters it by setting a mover's position to {}.
    BarrierActivator& Activator() {
        auto& zone = scene.CreateObject("Zone");
        auto& box = zone.Add<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        return zone.Add<BarrierActivator>();
    }

    engine::Scene scene;
};

TEST_F(Barriers, AnActivatorFiresOnceForTheFirstPlayerBody) {
    BarrierActivator& activator = Activator();
    int fired = 0;
    engine::Subscription listening = activator.onTriggered.Subscribe([&] { ++fired; });
    // Tagged "Player" itself but without a body; a body with another tag; then the player.
    engine::SceneObject& bodiless = Mover("Bodiless", nullptr);
    bodiless.tag = "Player";
    engine::SceneObject& ball = Mover("Ball", "Ball");
    engine::SceneObject& player = Mover("Car", "Player");

    // The two take turns and leave before the next one enters, so neither overlaps the zone
    // together with another mover.
    for (engine::SceneObject* o : {&bodiless, &ball}) {
        o->node().SetPosition({});
        Run(0.1f);
        o->node().SetPosition(kFar);
        Run(0.1f);
    }
    EXPECT_EQ(fired, 0);
    // Visits that do not count must not use up the activator either, or the player below could no
    // longer fire it.
    EXPECT_TRUE(activator.IsActive());

    // The second pass is a real re-entry, as the car has left in between; the count must still be
    // 1 after it.
    for (int pass = 0; pass < 2; ++pass) {
        player.node().SetPosition({});
        Run(0.1f);
        player.node().SetPosition(kFar);
        Run(0.1f);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(activator.IsActive());
}

TEST_F(Barriers, AMoveGoesToTheLeftPointFirstThenPausesThenGoesRight) {
    auto& left = scene.CreateObject("Left");
    left.node().SetPosition({-2, 0, 0});
    auto& right = scene.CreateObject("Right");
    right.node().SetPosition({2, 0, 0});
    auto& obstacle = scene.CreateObject("Obstacle");
    auto& move = obstacle.Add<BarrierMoveTransition>();
    // The obstacle starts at the origin, so the first leg covers 2 units in 0.5 s. The settings
    // are filled in after Add but before the first Run, so they have to be in place before the
    // scene steps.
    move._startOnLeftSide = true;
    move._transitDuration = 0.5f;
    move._pauseDuration = 1.0f;
    move._leftPoint = &left;
    move._rightPoint = &right;
    move._easeToLeft = move._easeToRight = engine::Ease::Linear;

    Run(0.25f);
    // Halfway through a linear leg from 0 to -2 is -1. One frame covers about 0.07 units, so the
    // tolerance allows for a frame either way.
    EXPECT_NEAR(obstacle.node().Position().x, -1.0f, 0.1f);
    Run(0.3f);  // arrived; the pause runs until 1.5 s
    EXPECT_EQ(obstacle.node().Position(), Vec3(-2, 0, 0));
    Run(0.9f);
    EXPECT_EQ(obstacle.node().Position(), Vec3(-2, 0, 0));
    Run(0.6f);  // 2.05 s: the move to the right is done
    EXPECT_EQ(obstacle.node().Position(), Vec3(2, 0, 0));

    // Stopped in the pause at the right point, it stays there.
    move.Stop();
    Run(3.0f);
    EXPECT_EQ(obstacle.node().Position(), Vec3(2, 0, 0));
}

TEST_F(Barriers, ASpinTurnsItsSpeedEveryPhysicsStepAndInverseTurnsBack) {
    struct Case {
        BarrierRotateTransition::RotationDirection direction;
        BarrierRotateTransition::RotationAxis axis;
        Vec3 axisVector;
        float sign;
    } cases[] = {
        {BarrierRotateTransition::RotationDirection::Normal, BarrierRotateTransition::RotationAxis::y, {0, 1, 0}, 1},
        {BarrierRotateTransition::RotationDirection::Inverse, BarrierRotateTransition::RotationAxis::y, {0, 1, 0}, -1},
        {BarrierRotateTransition::RotationDirection::Normal, BarrierRotateTransition::RotationAxis::z, {0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        // Packs both enum values into one number, the axis times ten plus the direction, so a
        // failure shows which case it was.
        SCOPED_TRACE(int(c.axis) * 10 + int(c.direction));
        auto& o = scene.CreateObject("Spinner");
        auto& spin = o.Add<BarrierRotateTransition>();
        spin._speed = 1.5f;
        spin._direction = c.direction;
        spin._axis = c.axis;
        Run(0.6f);  // 30 physics steps of 0.02 s
        // 30 steps at 1.5 degrees each make 45. The tolerance of 1.6 lets the step count be off by
        // one.
        EXPECT_NEAR(TurnAbout(o, c.axisVector), c.sign * 45.0f, 1.6f);
        // Removes this spinner so the next case runs with its own object, unturned.
        scene.Clear();
    }
}

TEST_F(Barriers, StoppingTwiceStartsOneSlowDown) {
    auto& o = scene.CreateObject("Spinner");
    auto& spin = o.Add<BarrierRotateTransition>();
    spin._speed = 2.0f;
    Run(0.2f);
    EXPECT_EQ(spin.CurrentSpeed(), 2.0f);
    spin.Stop();
    Run(0.5f);
    const float halfway = spin.CurrentSpeed();
    // Only bounds are checked, which leaves the shape of the slow-down curve open.
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 2.0f);
    // A second Stop would restart the slow-down from here and still be turning at 1 s.
    spin.Stop();
    // This ends 1.05 s after the first Stop but only 0.55 s after the second, so a speed of zero
    // shows that the first one set the timing.
    Run(0.55f);
    EXPECT_EQ(spin.CurrentSpeed(), 0.0f);
}

TEST_F(Barriers, ASpinWaitsForItsActivator) {
    BarrierActivator& activator = Activator();
    auto& o = scene.CreateObject("Turnstile");
    auto& spin = o.Add<BarrierRotateTransition>();
    spin._speed = 1.0f;
    spin._useActivator = true;
    spin._activator = &activator;
    engine::SceneObject& player = Mover("Car", "Player");
    // The car exists but is still at kFar, so the spin has to stay at rest for this half second.
    Run(0.5f);
    EXPECT_EQ(spin.CurrentSpeed(), 0.0f);
    player.node().SetPosition({});
    Run(0.1f);
    EXPECT_EQ(spin.CurrentSpeed(), 1.0f);
}

TEST_F(Barriers, ASwingCoversItsAngleAtAnEvenRateWhateverTheEase) {
    // OutBack is the telling case: its usual curve is already past the full angle at half time,
    // near 98 degrees, while an even rate gives 45.
    for (engine::Ease ease : {engine::Ease::Linear, engine::Ease::InOutQuad, engine::Ease::OutBack}) {
        SCOPED_TRACE(engine::EaseName(ease));
        auto& gate = scene.CreateObject("Gate");
        auto& swing = gate.Add<BarrierSwingTransition>();
        swing._axis = BarrierSwingTransition::RotationAxis::x;
        swing._angle = 90;
        swing._durationTo = 1.0f;
        swing._durationFrom = 0.5f;
        swing._pauseEnd = 0.5f;
        // Long enough that the next swing cannot begin before the last check at 2.1 s.
        swing._pauseStart = 10.0f;
        swing._easeTo = swing._easeFrom = ease;
        Run(0.5f);
        // Half the time, half the angle: the ease is not what turns it.
        EXPECT_NEAR(TurnAbout(gate, {1, 0, 0}), 45.0f, 2.0f);
        Run(0.55f);
        EXPECT_NEAR(TurnAbout(gate, {1, 0, 0}), 90.0f, 0.5f);
        Run(0.4f);  // resting out until 1.5 s
        EXPECT_NEAR(TurnAbout(gate, {1, 0, 0}), 90.0f, 0.5f);
        Run(0.65f);  // back by 2.0 s
        EXPECT_NEAR(TurnAbout(gate, {1, 0, 0}), 0.0f, 0.5f);
        scene.Clear();
    }
}

}  // namespace
