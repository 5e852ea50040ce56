// Ropes: the start-up relaxation, integration with damping and gravity, the constraint
// passes (with their number-of-points divisor), pinned points, the points' up axes, and
// chains that are yanked or folded onto themselves, and a rope at rest going to sleep.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/energy/Point.h"
#include "game/energy/Rope.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class Ropes : public ::testing::Test {
protected:
    // A rope under one object, its points at `at` (world), `locked` as given.
    Rope& Make(const std::vector<Vec3>& at, const std::vector<bool>& locked) {
        auto& root = scene.CreateObject("Rope");
        auto& rope = root.Add<Rope>();
        for (size_t i = 0; i < at.size(); ++i) {
            auto& o = scene.CreateObject("Point " + std::to_string(i), &root);
            o.node().SetPosition(at[i]);
            auto& p = o.Add<Point>();
            p.locked = locked[i];
            rope.points.push_back(&p);
            points.push_back(&p);
        }
        return rope;
    }
    void Run(float seconds) {
        for (int f = 0; f < int(std::lround(seconds / kFrame)); ++f) scene.Step(kFrame);
    }
    static bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    engine::Scene scene;
    std::vector<Point*> points;
};

TEST_F(Ropes, AChainPinnedAtOneEndFallsAndSettlesAtItsSegmentLength) {
    // Laid out sideways; only the first point is pinned.
    std::vector<Vec3> at;
    for (int i = 0; i < 6; ++i) at.push_back({float(i) * 0.5f, 0, 0});
    Rope& rope = Make(at, {true, false, false, false, false, false});
    rope.FixedLenght = true;
    rope.RopeLenght = 3.0f;  // 0.5 between neighbours: six points, not five segments
    rope.NumIteraion = 20;
    rope.Smooth = 0.05f;
    rope.GravityScale = {0, -9.81f, 0};
    Run(8.0f);

    EXPECT_EQ(points[0]->position(), Vec3(0, 0, 0));
    // Hanging straight down under the pin.
    EXPECT_NEAR(points[5]->position().x, 0, 0.05f);
    EXPECT_LT(points[5]->position().y, -2.3f);
    EXPECT_GT(points[5]->position().y, -2.55f);
    EXPECT_LT(rope.Stretch(), 0.02f);
    // The up axes run along the cable: a free point's from its predecessor towards it, the
    // last one's from the first point towards the last.
    const Vec3 down{0, -1, 0};
    EXPECT_LT(engine::Distance(points[3]->direction(), down), 0.05f);
    EXPECT_LT(engine::Distance(points[5]->direction(), (points[5]->position() - points[0]->position()).Normalized()), 1e-4f);
}

TEST_F(Ropes, TheStartUpRelaxationRunsEvenWithoutConstraintPasses) {
    // Authored twice as long as it should be, with no gravity and no passes per frame: only
    // the hundred passes before the first frame can bring it to length.
    Rope& rope = Make({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {true, false, false, false});
    rope.FixedLenght = true;
    rope.RopeLenght = 2.0f;
    rope.NumIteraion = 0;
    rope.GravityScale = {};
    EXPECT_GT(rope.Stretch(), 0.9f);
    scene.Step(kFrame);
    EXPECT_LT(rope.Stretch(), 0.01f);
}

TEST_F(Ropes, TheEndToEndTargetDividesByThePointCount) {
    // Ends 10 apart, 5 points: the target is ratio * 10 / 5. Four segments of 2 cannot span
    // 10, so at ratio 1 the chain stays pulled straight; at 1.5 it has slack and sags.
    struct Case {
        float ratio;
        bool sags;
    } cases[] = {{1.0f, false}, {1.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        points.clear();
        Rope& rope = Make({{0, 0, 0}, {2.5f, 0, 0}, {5, 0, 0}, {7.5f, 0, 0}, {10, 0, 0}}, {true, false, false, false, true});
        rope.LenghtRatio = c.ratio;
        rope.NumIteraion = 10;
        rope.Smooth = 0.1f;
        Run(5.0f);
        EXPECT_EQ(points[4]->position(), Vec3(10, 0, 0));
        if (c.sags)
            EXPECT_LT(points[2]->position().y, -1.0f);
        else
            EXPECT_GT(points[2]->position().y, -0.5f);
        scene.Clear();
    }
}

TEST_F(Ropes, SmoothIsClampedAndAuthoredWorldGravityIsIgnored) {
    // One free point moving at 1 unit a frame: Smooth 0 keeps that velocity, 1 removes it,
    // values outside [0, 1] behave as the nearer end. Gravity comes from GravityScale even
    // when world gravity was asked for.
    struct Case {
        float smooth;
        float moved;
    } cases[] = {{0.0f, 1.0f}, {-2.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}, {3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth);
        points.clear();
        Rope& rope = Make({{0, 0, 0}}, {false});
        rope.Smooth = c.smooth;
        rope.NumIteraion = 0;
        rope.UseUniyGravity = true;
        rope.GravityScale = {0, -3600, 0};  // one unit per frame squared
        scene.Step(kFrame);
        EXPECT_FALSE(rope.UseUniyGravity);
        const Vec3 before = points[0]->position();
        points[0]->prevPosition = before - Vec3(1, 0, 0);
        scene.Step(kFrame);
        const Vec3 after = points[0]->position();
        EXPECT_NEAR(after.x - before.x, c.moved, 1e-4f);
        EXPECT_NEAR(after.y - before.y, -1.0f, 1e-3f);
        scene.Clear();
    }
}

TEST_F(Ropes, SegmentsHoldTheirLengthAfterAPinIsYanked) {
    std::vector<Vec3> at;
    std::vector<bool> locked;
    for (int i = 0; i < 10; ++i) {
        at.push_back({float(i) * 0.3f, 0, 0});
        locked.push_back(i == 0 || i == 9);
    }
    Rope& rope = Make(at, locked);
    rope.FixedLenght = true;
    rope.RopeLenght = 3.6f;
    rope.NumIteraion = 12;
    rope.Smooth = 0.08f;
    Run(3.0f);
    ASSERT_LT(rope.Stretch(), 0.05f);

    // The plug end jumps by more than a segment in one frame, then holds still.
    points[9]->position(points[9]->position() + Vec3(-0.8f, 0.6f, 0.4f));
    scene.Step(kFrame);
    for (Point* p : points) EXPECT_TRUE(Finite(p->position()));
    Run(1.0f);
    EXPECT_LT(rope.Stretch(), 0.05f);
}

TEST_F(Ropes, TwoPointsAtOnePlaceNeitherPoisonTheChainNorStayStuck) {
    // The middle two points coincide: that pair has no direction and is left as it is,
    // and the pairs around it pull the points apart.
    Rope& rope = Make({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}}, {true, false, false, true});
    rope.FixedLenght = true;
    rope.RopeLenght = 4.0f;
    rope.NumIteraion = 8;
    rope.Smooth = 0.1f;
    Run(3.0f);
    for (Point* p : points) EXPECT_TRUE(Finite(p->position()) && Finite(p->direction()));
    EXPECT_GT(engine::Distance(points[1]->position(), points[2]->position()), 0.5f);
}

TEST_F(Ropes, ARopeCarriedByItsParentKeepsItsShape) {
    // Moving the object the points hang under moves every point in the world, the free ones
    // too: the next step starts from there, not from where the rope last put them.
    std::vector<Vec3> at;
    std::vector<bool> locked;
    for (int i = 0; i < 8; ++i) {
        at.push_back({float(i) * 0.3f, 0, 0});
        locked.push_back(i == 0 || i == 7);
    }
    Rope& rope = Make(at, locked);
    rope.FixedLenght = true;
    rope.RopeLenght = 2.8f;
    rope.NumIteraion = 10;
    rope.Smooth = 1.0f;  // no inertia: the jump itself must not fling the chain
    Run(2.0f);
    const Vec3 middle = points[4]->position();
    rope.object().node().SetPosition({5, 0, 0});
    scene.Step(kFrame);
    EXPECT_NEAR(points[4]->position().x, middle.x + 5, 0.05f);
    EXPECT_LT(rope.Stretch(), 0.05f);
}

TEST_F(Ropes, ARopeAtRestSleepsCloseToTheAwakeShapeAndWakesWhenAPinMoves) {
    // Two equal sagging ropes; the second one's pin is set where it stands every frame, which
    // counts as a move and keeps it awake, so it shows where the sleeper would have gone.
    auto make = [&](float z) {
        std::vector<Vec3> at;
        std::vector<bool> locked;
        for (int i = 0; i < 10; ++i) {
            at.push_back({float(i) * 0.3f, 2, z});
            locked.push_back(i == 0 || i == 9);
        }
        Rope& rope = Make(at, locked);
        rope.FixedLenght = true;
        rope.RopeLenght = 3.6f;
        rope.NumIteraion = 12;
        rope.Smooth = 0.06f;
        return &rope;
    };
    Rope* sleeper = make(0);
    Rope* awake = make(5);
    Point* pin = awake->points.back().get();
    const Vec3 pinAt = pin->position();
    for (int f = 0; f < 60 * 8; ++f) {
        pin->position(pinAt);
        scene.Step(kFrame);
    }
    ASSERT_TRUE(sleeper->Asleep());
    EXPECT_FALSE(awake->Asleep());
    for (int i = 0; i < 10; ++i)
        EXPECT_LT(engine::Distance(points[size_t(i)]->position() + Vec3(0, 0, 5), points[size_t(10 + i)]->position()), 1e-3f) << i;

    // Asleep, it does no work: the points stay as they are and the line is not redrawn.
    const uint32_t moves = sleeper->Moves();
    const Vec3 middle = points[4]->position();
    Run(1.0f);
    EXPECT_EQ(sleeper->Moves(), moves);
    EXPECT_EQ(points[4]->position(), middle);

    // Carrying a pin wakes it, and the chain follows.
    points[9]->position(points[9]->position() + Vec3(-0.5f, 0.3f, 0));
    scene.Step(kFrame);
    EXPECT_FALSE(sleeper->Asleep());
    Run(0.5f);
    EXPECT_GT(engine::Distance(points[4]->position(), middle), 0.05f);
    EXPECT_LT(sleeper->Stretch(), 0.05f);
}

}  // namespace
