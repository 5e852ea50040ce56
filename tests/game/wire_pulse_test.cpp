// Wires: the segment cylinders, the routes pulses take from each seat, their movement from
// point to point, the hand-over to the main wire and the energy they deliver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charge_fixture.h"
#include "game/energy/PulseRunner.h"

namespace {

using charge_test::ChargeScene;

class Wires : public ChargeScene {
protected:
    // The polyline point at a world position, as "b<i>" (branch of line 0) or "m<k>" (main).
    std::string PointAt(engine::Vec3 p, float spacing = 1.0f) const {
        auto near = [](engine::Vec3 a, engine::Vec3 b) { return engine::Distance(a, b) < 1e-4f; };
        for (int i = 0; i < 12; ++i)
            if (near(p, {i * spacing, 0, 0})) return "b" + std::to_string(i);
        for (int k = 0; k < 8; ++k)
            if (near(p, {0, 0, 100 + k * spacing})) return "m" + std::to_string(k);
        return "?";
    }
    engine::SceneObject* FlyingSphere() const {
        PoolMono<ChargingSphere>& spheres = *pool->SpherePool();
        for (size_t i = 0; i < spheres.Size(); ++i)
            if (spheres.At(i)->object().ActiveInScene()) return &spheres.At(i)->object();
        return nullptr;
    }
    // Launches one pulse on line 0's wire and names the point the sphere is on after the launch
    // and after every frame, until it is back in the pool. `arrival` gets the energy the charger
    // held in the frame the sphere arrived, and the energy just before that frame.
    std::vector<std::string> Trace(int seat, double energy, double* before = nullptr, double* after = nullptr) {
        branchWires[0]->ImpulseLine(nullptr, 0, seat, energy);
        engine::SceneObject* sphere = FlyingSphere();
        std::vector<std::string> seen;
        for (int f = 0; f < 100 && sphere && sphere->ActiveInScene(); ++f) {
            seen.push_back(PointAt(sphere->node().Position()));
            if (before) *before = charger->energyCount;
            Step();
        }
        if (after) *after = charger->energyCount;
        return seen;
    }
    static std::vector<std::string> Names(char wire, std::vector<int> points) {
        std::vector<std::string> out;
        for (int p : points) out.push_back(std::string(1, wire) + std::to_string(p));
        return out;
    }
    static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    void Fast() { data->WiresSphearSpeed = 1000; }  // every step reaches the next point
};

TEST_F(Wires, ASegmentCylinderLiesAlongEveryPairOfPoints) {
    Build();
    Step();
    struct Case {
        WireCreate* wire;
        size_t segments;
        engine::Vec3 along;
    };
    const Case cases[] = {{branchWires[0], 11, {1, 0, 0}}, {mainWire, 7, {0, 0, 1}}};
    for (const Case& c : cases) {
        std::vector<engine::SceneObject*> segments;
        for (int i = 0; i < c.wire->object().ChildCount(); ++i)
            if (c.wire->object().Child(i).name == "Segment") segments.push_back(&c.wire->object().Child(i));
        ASSERT_EQ(segments.size(), c.segments);
        for (size_t i = 0; i < segments.size(); ++i) {
            SCOPED_TRACE(c.wire->object().name + " segment " + std::to_string(i));
            engine::Node& n = segments[i]->node();
            EXPECT_LT(engine::Distance(n.LocalPosition(), c.along * (i + 0.5f)), 1e-5f);
            EXPECT_LT(engine::Distance(n.Up(), c.along), 1e-5f);
            // The second segment has always been drawn a little longer.
            const float length = i == 1 ? 0.5f + 0.0345f : 0.5f;
            EXPECT_FLOAT_EQ(n.LocalScale().y, length);
            EXPECT_FLOAT_EQ(n.LocalScale().x, 0.07f);
            EXPECT_FLOAT_EQ(n.LocalScale().z, 0.07f);
        }
    }
}

TEST_F(Wires, EachSeatsPulseTakesItsRouteThenTheMainWireAndDeliversOnArrival) {
    Fast();
    Build();
    Step();
    // After the launch the sphere has already left the route's first point.
    const std::vector<std::vector<int>> routes = {
        {10, 11}, {7, 8, 10, 11}, {4, 5, 7, 8, 10, 11}, {1, 2, 4, 5, 7, 8, 10, 11}};
    const std::vector<std::string> main = Names('m', {1, 2, 3, 4, 5, 6, 7});
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat));
        double before = 0, after = 0;
        const double start = charger->energyCount;
        EXPECT_EQ(Trace(seat, 1.5, &before, &after), Join(Names('b', routes[size_t(seat)]), main));
        EXPECT_DOUBLE_EQ(before, start);  // nothing until the frame it arrives
        EXPECT_DOUBLE_EQ(after, start + 1.5);
    }
}

TEST_F(Wires, ALineJoiningAtTheLastMainPointDeliversAtTheHandOver) {
    Fast();
    Build();
    Step();
    branchWires[0]->LineNum = 7;
    double before = 0, after = 0;
    EXPECT_EQ(Trace(0, 2.0, &before, &after), Names('b', {10, 11}));
    EXPECT_DOUBLE_EQ(before, 0.0);
    EXPECT_DOUBLE_EQ(after, 2.0);
}

TEST_F(Wires, TwoRoutePointsAtOnePlaceCostNoFrame) {
    Fast();
    Build();
    Step();
    branchWires[0]->positions[10] = branchWires[0]->positions[9];
    EXPECT_EQ(Trace(0, 1.0), Join(Names('b', {11}), Names('m', {1, 2, 3, 4, 5, 6, 7})));
}

TEST_F(Wires, ASphereMovesTwiceTheSpeedPerSecondAndStopsOnEveryPoint) {
    // Points 0.5 apart and 0.3 of travel per frame: the frame that reaches a point ends on it
    // and the rest of its allowance is not carried into the next segment.
    constexpr float dt = 0.15f;
    Build(1, 0.5f);
    Step(1, dt);
    branchWires[0]->ImpulseLine(nullptr, 0, 0, 1.0);  // seat 0: points 9 (x 4.5), 10, 11
    engine::SceneObject* sphere = FlyingSphere();
    std::vector<engine::Vec3> seen{sphere->node().Position()};
    for (int f = 0; f < 5; ++f) {
        Step(1, dt);
        seen.push_back(sphere->node().Position());
    }
    const std::vector<engine::Vec3> expected = {
        {4.8f, 0, 0}, {5.0f, 0, 0}, {5.3f, 0, 0}, {5.5f, 0, 0},  // the branch, to point 11
        {0, 0, 100.3f}, {0, 0, 100.5f},                          // handed over at main point 0
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_LT(engine::Distance(seen[i], expected[i]), 1e-4f) << i;
}

TEST_F(Wires, PulsesComeFromThePoolAndReturnWithTheEnergyTheyLeftWith) {
    // Twelve athletes, a tick every half second, 7.5 s from the far seats to the charger: five
    // ticks put sixty pulses in flight at once.
    data->BaseChargeTime = 0.5f;
    Build(3);
    Step();
    device->AcceptsCharge = false;  // keep the delivered energy in the store
    std::vector<std::pair<MergedObj*, int>> athletes;
    const int levels[4] = {1, 2, 3, 1};  // energy 1, 2, 4, 1: 8 per line and tick
    for (int line = 0; line < 3; ++line)
        for (int seat = 0; seat < 4; ++seat) athletes.emplace_back(&Place(levels[seat], line, seat), levels[seat]);

    int ticks = 0, most = 0;
    uint64_t balance = money->GetMoney();
    while (ticks < 5) {
        Step();
        if (money->GetMoney() != balance) ++ticks;
        balance = money->GetMoney();
        most = std::max(most, SpheresInFlight());
    }
    // Taking the athletes off the board changes nothing for pulses already launched.
    for (auto& [athlete, level] : athletes) pool->ReturnElement(*athlete, level);
    for (int f = 0; f < 60 * 10 && SpheresInFlight() > 0; ++f) Step();

    EXPECT_EQ(most, 60);
    EXPECT_EQ(SpheresInFlight(), 0);
    EXPECT_EQ(pool->SpherePool()->Size(), size_t(PoolContainer::kSphereCount));
    EXPECT_DOUBLE_EQ(charger->energyCount, 5 * 3 * 8.0);
}

TEST_F(Wires, APulseOnARouteTheWireDoesNotHaveGoesStraightBack) {
    Build();
    Step();
    for (int seat : {-1, 4}) {
        branchWires[0]->ImpulseLine(nullptr, 0, seat, 5.0);
        EXPECT_EQ(SpheresInFlight(), 0) << seat;
    }
    Step(10);
    EXPECT_DOUBLE_EQ(charger->energyCount, 0.0);
}

TEST_F(Wires, AWireThatGoesDownEndsItsPulsesWhereTheyAreEvenIfItComesBack) {
    Build(2);
    Step();
    branchWires[0]->ImpulseLine(nullptr, 0, 3, 1.0);
    branchWires[1]->ImpulseLine(nullptr, 0, 3, 1.0);
    Step(5);
    ASSERT_EQ(SpheresInFlight(), 2);
    engine::SceneObject* stopped = FlyingSphere();  // line 0's: the pool hands spheres out in order
    const engine::Vec3 at = stopped->node().Position();

    branchWires[0]->SetEnabled(false);
    branchWires[0]->SetEnabled(true);
    Step(5);
    EXPECT_LT(engine::Distance(stopped->node().Position(), at), 1e-6f);  // left in flight, not moved
    EXPECT_EQ(PulseRunner::Of(scene).Count(), 1u);

    // A wire that is down makes a pulse's first step and keeps nothing of it.
    branchWires[0]->SetEnabled(false);
    branchWires[0]->ImpulseLine(nullptr, 0, 3, 1.0);
    EXPECT_EQ(SpheresInFlight(), 3);
    EXPECT_EQ(PulseRunner::Of(scene).Count(), 1u);
}

TEST_F(Wires, InAnUndrawnSceneAPulseTakesTheSameFramesAndLeavesItsSphereWhereItWas) {
    data->WiresSphearSpeed = 3;  // some steps end between points
    Build(1, 0.5f);
    Step();
    // Frames until the sphere is back in the pool, or where it stands when its wire goes
    // down at frame 7 (seen from the world, so the hand-over's reparenting counts).
    auto run = [&](bool drawn, bool goDown) {
        scene.SetDrawn(drawn);
        engine::SceneObject* sphere = pool->GetFreeElement(branchWires[0]->object());
        branchWires[0]->ImpulseLine(sphere, 0, 3, 1.0);
        int frames = 0;
        for (; frames < 600 && sphere->ActiveInScene(); ++frames) {
            if (goDown && frames == 7) {
                branchWires[0]->SetEnabled(false);
                const engine::Vec3 at = sphere->node().Position();
                branchWires[0]->SetEnabled(true);
                sphere->SetActive(false);  // back to the pool by hand
                return std::make_pair(frames, at);
            }
            Step();
        }
        return std::make_pair(frames, sphere->node().Position());
    };
    const auto drawn = run(true, false), undrawn = run(false, false);
    EXPECT_LT(drawn.first, 600);
    EXPECT_EQ(undrawn.first, drawn.first);
    EXPECT_LT(engine::Distance(undrawn.second, drawn.second), 1e-6f);  // handed over where it arrived
    const auto drawnDown = run(true, true), undrawnDown = run(false, true);
    EXPECT_LT(engine::Distance(undrawnDown.second, drawnDown.second), 1e-6f);
}

TEST_F(Wires, ReplacingTheLevelMidFlightEndsEveryPulse) {
    Build(3);
    Step();
    for (WireCreate* wire : branchWires)
        for (int seat = 0; seat < 4; ++seat) wire->ImpulseLine(nullptr, 0, seat, 1.0);
    Step(30);
    ASSERT_EQ(SpheresInFlight(), 12);
    PulseRunner& pulses = PulseRunner::Of(scene);
    ASSERT_EQ(pulses.Count(), 12u);

    // A sphere destroyed on its own ends its pulse at the next step.
    scene.Destroy(*FlyingSphere());
    Step();
    EXPECT_EQ(pulses.Count(), 11u);

    scene.Destroy(*mainWire->object().Parent());  // the whole station
    Step(30);
    EXPECT_EQ(pulses.Count(), 0u);
    EXPECT_EQ(scene.routines().Count(), 0);  // the charger's transfer routine went too
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
