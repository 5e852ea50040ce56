#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

using namespace engine;

namespace {
// Writes every contact event as "<self>.<kind>(<other>)".
std::vector<std::string> g_log;

struct ContactLog : Component {
    void OnContactBegin(Collider& o) override { g_log.push_back(object().name + ".begin(" + o.object().name + ")"); }
    void OnContactStay(Collider& o) override { g_log.push_back(object().name + ".stay(" + o.object().name + ")"); }
    void OnContactEnd(Collider& o) override { g_log.push_back(object().name + ".end(" + o.object().name + ")"); }
};

class Contacts : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }

    SceneObject& Sphere(const char* name, Vec3 at, float radius, bool trigger) {
        auto& o = scene.CreateObject(name);
        o.node().SetLocalPosition(at);
        auto& c = o.Add<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        o.Add<ContactLog>();
        return o;
    }
    SceneObject& Box(const char* name, Vec3 at, Vec3 size, bool trigger) {
        auto& o = scene.CreateObject(name);
        o.node().SetLocalPosition(at);
        auto& c = o.Add<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        o.Add<ContactLog>();
        return o;
    }
    // One frame that holds exactly one physics step.
    void StepOnce() { scene.Step(scene.time().fixedDeltaTime); }
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }

    Scene scene;
};

using Log = std::vector<std::string>;
}  // namespace

TEST_F(Contacts, BeginOnTheFirstStepThenStayThenEndWhenApart) {
    auto& a = Sphere("a", {0, 0, 0}, 1, true);
    auto& b = Box("b", {5, 0, 0}, {1, 1, 1}, false);
    StepOnce();
    EXPECT_TRUE(Take().empty());

    b.node().SetLocalPosition({1.2f, 0, 0});
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.begin(b)", "b.begin(a)"}));
    StepOnce();
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.stay(b)", "b.stay(a)", "a.stay(b)", "b.stay(a)"}));

    b.node().SetLocalPosition({3, 0, 0});
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.end(b)", "b.end(a)"}));
    StepOnce();
    EXPECT_TRUE(Take().empty());

    // Coming back is a new contact.
    b.node().SetLocalPosition({0, 0, 0});
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.begin(b)", "b.begin(a)"}));
    (void)a;
}

TEST_F(Contacts, PairsWithoutATriggerOrOnOneBodyNeverTouch) {
    Sphere("solid1", {0, 0, 0}, 1, false);
    Sphere("solid2", {0.5f, 0, 0}, 1, false);
    // Two triggers under one body are parts of the same thing.
    auto& root = Sphere("root", {10, 0, 0}, 1, true);
    root.Add<Body>();
    auto& part = scene.CreateObject("part", &root);
    part.Add<SphereCollider>().isTrigger = true;
    StepOnce();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(PhysicsSystem::Of(scene).ContactCount(), 0u);
}

TEST_F(Contacts, ShapesAreTakenInWorldSpace) {
    struct Case {
        const char* what;
        Vec3 boxAt, boxScale, boxEuler;
        bool overlaps;
    };
    // A unit trigger sphere at the origin against a unit box placed as listed.
    const Case cases[] = {
        {"apart", {2, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
        {"faces just touching", {1.5f, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
        {"face overlapping", {1.4f, 0, 0}, {1, 1, 1}, {0, 0, 0}, true},
        {"box scaled to reach", {2, 0, 0}, {2.2f, 1, 1}, {0, 0, 0}, true},
        // The box's bounding box reaches the sphere, its rotated corner does not.
        {"corner of the bounds only", {1.3f, 1.3f, 0}, {1, 1, 1}, {0, 0, 45}, false},
        {"unrotated, a face short", {1.6f, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
        {"rotated, its corner reaching in", {1.6f, 0, 0}, {1, 1, 1}, {0, 0, 45}, true},
        {"sphere inside a big box", {0, 0, 0}, {10, 10, 10}, {0, 0, 0}, true},
    };
    Sphere("s", {0, 0, 0}, 1, true);
    auto& box = Box("box", {50, 0, 0}, {1, 1, 1}, false);
    auto& phys = PhysicsSystem::Of(scene);
    for (const Case& c : cases) {
        box.node().SetLocalPosition(c.boxAt);
        box.node().SetLocalScale(c.boxScale);
        box.node().SetLocalEuler(c.boxEuler);
        StepOnce();
        EXPECT_EQ(phys.ContactCount(), c.overlaps ? 1u : 0u) << c.what;
    }
}

TEST(ContactShapes, BoxesUseTheirOrientation) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& ca = a.Add<BoxCollider>();
    ca.size = {4, 0.5f, 0.5f};  // a long thin bar
    auto& b = scene.CreateObject("b");
    auto& cb = b.Add<BoxCollider>();
    cb.size = {4, 0.5f, 0.5f};
    b.node().SetLocalPosition({0, 1.5f, 0});
    EXPECT_FALSE(ShapesOverlap(ca.WorldShape(), cb.WorldShape()));  // parallel bars apart
    b.node().SetLocalEuler({0, 0, 90});                             // stood up, it crosses a
    EXPECT_TRUE(ShapesOverlap(ca.WorldShape(), cb.WorldShape()));
    b.node().SetLocalPosition({2.5f, 1.2f, 0});
    b.node().SetLocalEuler({0, 0, -45});  // passing a's end: bounds overlap, the bars do not
    EXPECT_FALSE(ShapesOverlap(ca.WorldShape(), cb.WorldShape()));

    // Unit cubes turned so their edges cross skew: no face separates them at (1.1, 1.1, 0),
    // only an axis across an edge of each does.
    ca.size = cb.size = {1, 1, 1};
    b.node().SetLocalEuler({45, 45, 0});
    b.node().SetLocalPosition({1.1f, 1.1f, 0});
    EXPECT_FALSE(ShapesOverlap(ca.WorldShape(), cb.WorldShape()));
    b.node().SetLocalPosition({0.9f, 0.9f, 0});
    EXPECT_TRUE(ShapesOverlap(ca.WorldShape(), cb.WorldShape()));
}

TEST_F(Contacts, DisablingOrDeactivatingEndsAtOnce) {
    auto& t = Sphere("t", {0, 0, 0}, 1, true);
    auto& a = Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    auto& b = Sphere("b", {-0.5f, 0, 0}, 0.5f, false);
    StepOnce();
    Take();

    // Only the collider goes: both objects' components are still live and hear it.
    a.Get<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"t.end(a)", "a.end(t)"}));
    // The whole object goes: its components are no longer live; the other side hears it.
    b.SetActive(false);
    EXPECT_EQ(Take(), (Log{"t.end(b)"}));
    StepOnce();
    EXPECT_TRUE(Take().empty());

    // Back again: a fresh begin.
    b.SetActive(true);
    StepOnce();
    EXPECT_EQ(Take(), (Log{"t.begin(b)", "b.begin(t)"}));
    (void)t;
}

TEST_F(Contacts, DestroyingOneSideEndsWithTheDepartingColliderStillReadable) {
    auto& t = Sphere("t", {0, 0, 0}, 1, true);
    auto& a = Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    a.Add<Body>().tag = "Player";
    std::string seen;
    struct TagReader : Component {
        std::string* out;
        explicit TagReader(std::string* o) : out(o) {}
        void OnContactEnd(Collider& other) override {
            Body* body = other.AttachedBody();
            *out = body ? body->Tag() : "no body";
        }
    };
    t.Add<TagReader>(&seen);
    StepOnce();
    Take();

    // Destroyed during a frame: it goes at the frame's end, and so does the contact.
    struct Killer : Component {
        Ref<SceneObject> victim;
        void OnFrame() override {
            if (victim) scene().Destroy(*victim);
        }
    };
    t.Add<Killer>().victim = &a;
    StepOnce();
    Log log = Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "t.end(a)");
    EXPECT_EQ(seen, "Player");
    EXPECT_EQ(PhysicsSystem::Of(scene).ContactCount(), 0u);
    StepOnce();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, AHandlerSwitchingAColliderOffMidStepKeepsEventsConsistent) {
    // t begins with a and b in the same step; a's begin handler deactivates b. b's begin
    // was never delivered, so nobody hears of b at all (no end without a begin).
    auto& t = Sphere("t", {0, 0, 0}, 1, true);
    auto& a = Sphere("a", {0.5f, 0, 0}, 0.5f, false);
    auto& b = Sphere("b", {-0.5f, 0, 0}, 0.5f, false);
    struct OffOnBegin : Component {
        Ref<SceneObject> target;
        void OnContactBegin(Collider&) override {
            if (target) target->SetActive(false);
        }
    };
    a.Add<OffOnBegin>().target = &b;
    StepOnce();
    EXPECT_EQ(Take(), (Log{"t.begin(a)", "a.begin(t)"}));
    EXPECT_EQ(PhysicsSystem::Of(scene).ContactCount(), 1u);
    EXPECT_TRUE(PhysicsSystem::Of(scene).InContact(*t.Get<Collider>(), *a.Get<Collider>()));

    // A stay handler destroying its own partner at once: the end is delivered, the step goes on.
    struct DestroyOnStay : Component {
        Ref<SceneObject> target;
        void OnContactStay(Collider&) override {
            if (target) scene().DestroyNow(*target);
        }
    };
    t.Add<DestroyOnStay>().target = &a;
    StepOnce();
    Log log = Take();
    Log want{"t.stay(a)", "t.end(a)"};
    EXPECT_EQ(log, want);
    EXPECT_EQ(PhysicsSystem::Of(scene).ColliderCount(), 1u);
}

TEST(Raycast, NearestEnteredColliderWithPointAndNormal) {
    Scene scene;
    auto add = [&](const char* name, Vec3 at, bool trigger, bool box) -> Collider& {
        auto& o = scene.CreateObject(name);
        o.node().SetLocalPosition(at);
        Collider* c = box ? static_cast<Collider*>(&o.Add<BoxCollider>()) : &o.Add<SphereCollider>();
        c->isTrigger = trigger;
        return *c;
    };
    add("far", {0, 0, 10}, false, false);
    add("nearTrigger", {0, 0, 5}, true, true);
    auto& off = add("disabled", {0, 0, 2}, false, false);
    off.SetEnabled(false);
    auto& phys = PhysicsSystem::Of(scene);
    Ray ray{{0, 0, 0}, {0, 0, 1}};

    auto hit = phys.Raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name, "nearTrigger");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);

    hit = phys.Raycast(ray, 1000, /*hitTriggers=*/false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name, "far");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);

    EXPECT_FALSE(phys.Raycast(ray, 4.0f));                           // too short
    EXPECT_FALSE(phys.Raycast(Ray{{0, 0, 0}, {0, 0, -1}}));          // pointing away
    EXPECT_EQ(phys.Raycast(Ray{{0, 0, 5}, {0, 0, 1}})->collider->object().name, "far");  // starts inside
}

TEST(Raycast, RotatedScaledBox) {
    Scene scene;
    auto& o = scene.CreateObject("box");
    o.Add<BoxCollider>();
    o.node().SetLocalScale({2, 2, 2});
    o.node().SetLocalEuler({0, 45, 0});
    // Seen along +Z, the box's edge faces the ray: the nearest point is at sqrt(2).
    auto hit = PhysicsSystem::Of(scene).Raycast(Ray{{0, 0, -10}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(2.0f), 1e-4f);
    EXPECT_FALSE(PhysicsSystem::Of(scene).Raycast(Ray{{1.5f, 0, -10}, {0, 0, 1}}));
}

TEST(ContactsFromSystems, CollidersMayFirstAppearInsideASystemPhase) {
    // The physics system is first created while the scene walks its systems (a tween's
    // completion, say, brings up the first collider); the walk must survive it.
    struct Spawner : SceneSystem {
        Scene& scene;
        explicit Spawner(Scene& s) : scene(s) {}
        void OnFrameEnd() override {
            if (scene.FindObject("late")) return;
            for (const char* name : {"late", "late2"}) {
                auto& o = scene.CreateObject(name);
                auto& c = o.Add<SphereCollider>();
                c.isTrigger = true;
                o.Add<ContactLog>();
            }
        }
    };
    struct After : SceneSystem {
        int frames = 0;
        explicit After(Scene&) {}
        void OnFrameEnd() override { ++frames; }
        int Order() const override { return 1; }  // walked after the spawner
    };
    g_log.clear();
    Scene scene;
    scene.System<Spawner>();
    After& after = scene.System<After>();
    for (int i = 0; i < 3; ++i) scene.Step(scene.time().fixedDeltaTime);
    EXPECT_EQ(g_log, (Log{"late.begin(late2)", "late2.begin(late)", "late.stay(late2)", "late2.stay(late)"}));
    EXPECT_EQ(after.frames, 3);
}

TEST(ContactShapes, SpheresGrowWithTheLargestAxisOfTheirScale) {
    Scene scene;
    auto& parent = scene.CreateObject("parent");
    parent.node().SetLocalScale({1, 3, 1});
    auto& s = scene.CreateObject("s", &parent);
    auto& sphere = s.Add<SphereCollider>();
    sphere.radius = 0.5f;
    sphere.center = {0, 1, 0};  // scaled too: 3 units up
    auto& b = scene.CreateObject("b");
    auto& box = b.Add<BoxCollider>();
    b.node().SetLocalPosition({1.8f, 3, 0});  // its face 1.3 from the sphere's centre
    ColliderShape shape = sphere.WorldShape();
    EXPECT_NEAR(shape.radius, 1.5f, 1e-6f);
    EXPECT_NEAR(shape.center.y, 3.0f, 1e-6f);
    EXPECT_TRUE(ShapesOverlap(shape, box.WorldShape()));
    parent.node().SetLocalScale({1, 1, 1});
    EXPECT_FALSE(ShapesOverlap(sphere.WorldShape(), box.WorldShape()));
}

TEST(ContactShapes, AShapeFollowsEveryMoveOfItsAncestorsAndEveryChangeOfItsOwnSize) {
    // The shape is kept between reads: each of these must still show in the next one.
    Scene scene;
    auto& top = scene.CreateObject("top");
    auto& middle = scene.CreateObject("middle", &top);
    auto& s = scene.CreateObject("s", &middle);
    auto& sphere = s.Add<SphereCollider>();
    auto& b = scene.CreateObject("b", &middle);
    auto& box = b.Add<BoxCollider>();
    EXPECT_NEAR(sphere.WorldShape().center.x, 0, 1e-6f);
    top.node().SetLocalPosition({2, 0, 0});
    EXPECT_NEAR(sphere.WorldShape().center.x, 2, 1e-6f);
    top.node().SetLocalPosition({3, 0, 0});  // twice before a read of the middle
    middle.node().SetLocalEuler({0, 0, 90});
    EXPECT_NEAR(sphere.WorldShape().center.x, 3, 1e-6f);
    sphere.center = {1, 0, 0};  // turned a quarter: one unit up
    EXPECT_NEAR(sphere.WorldShape().center.y, 1, 1e-5f);
    sphere.radius = 2;
    EXPECT_NEAR(sphere.WorldShape().radius, 2, 1e-6f);
    box.size = {4, 2, 2};  // turned a quarter: four units tall
    EXPECT_NEAR(box.WorldShape().boundsMax.y - box.WorldShape().boundsMin.y, 4, 1e-5f);
}

// Colliders laid out right to left in the order they were made, so the order along x is
// the reverse of the order contacts are told in; a line of spheres where each touches only
// its neighbours, and one far off in y that shares an x span with all of them.
TEST_F(Contacts, OnlyWhatMovedOrChangedIsComparedAgainYetEveryPairIsToldInOrder) {
    auto& a = Sphere("a", {0, 0, 0}, 1, true);
    auto& b = Sphere("b", {1.2f, 0, 0}, 0.5f, false);
    auto& c = Sphere("c", {10, 0, 0}, 0.5f, false);
    Sphere("d", {20, 0, 0}, 0.5f, true);
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.begin(b)", "b.begin(a)"}));

    c.node().SetLocalPosition({-1.2f, 0, 0});  // one collider moves in; the others stand
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.stay(b)", "b.stay(a)", "a.begin(c)", "c.begin(a)"}));
    StepOnce();  // nothing moves at all
    EXPECT_EQ(Take(), (Log{"a.stay(b)", "b.stay(a)", "a.stay(c)", "c.stay(a)"}));

    b.node().SetLocalPosition({5, 0, 0});  // one leaves, one stays
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.end(b)", "b.end(a)", "a.stay(c)", "c.stay(a)"}));

    a.Get<SphereCollider>()->isTrigger = false;  // changed without moving: no trigger pair is left
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.end(c)", "c.end(a)"}));
    a.Get<SphereCollider>()->isTrigger = true;
    a.Get<SphereCollider>()->radius = 0.2f;  // and a radius alone, without a move, parts them
    StepOnce();
    EXPECT_TRUE(Take().empty());

    // Two that both moved meet once (far ones keep the movers a few among many).
    for (const char* far : {"e", "f", "g", "h"}) Sphere(far, {40, 0, 0}, 0.5f, false);
    StepOnce();
    EXPECT_TRUE(Take().empty());
    a.node().SetLocalPosition({4, 0, 0});
    b.node().SetLocalPosition({4.5f, 0, 0});
    StepOnce();
    EXPECT_EQ(Take(), (Log{"a.begin(b)", "b.begin(a)"}));
}

TEST(ContactBodies, TheBodyFollowsEveryBodyAddedOrDestroyedAndEveryReparenting) {
    Scene scene;
    auto& car = scene.CreateObject("car");
    auto& trailer = scene.CreateObject("trailer");
    auto& mid = scene.CreateObject("mid", &car);
    auto& arm = scene.CreateObject("arm", &mid);
    auto& hull = scene.CreateObject("hull", &arm);
    auto& c = hull.Add<SphereCollider>();
    EXPECT_EQ(c.AttachedBody(), nullptr);
    Body& carBody = car.Add<Body>();
    EXPECT_EQ(c.AttachedBody(), &carBody);
    Body& own = hull.Add<Body>();
    EXPECT_EQ(c.AttachedBody(), &own);  // its own object's first
    scene.Destroy(own);
    EXPECT_EQ(c.AttachedBody(), &carBody);

    // Asked while its parent and so its node are moved and not read since, then a node
    // further up is reparented.
    Body& trailerBody = trailer.Add<Body>();
    arm.node().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(c.AttachedBody(), &carBody);
    mid.node().SetParent(&trailer.node(), true);
    EXPECT_EQ(c.AttachedBody(), &trailerBody);
    mid.node().SetParent(&car.node(), false);
    EXPECT_EQ(c.AttachedBody(), &carBody);
}

TEST_F(Contacts, ManyCollidersMeetOnlyTheirNeighboursAndAreToldInCreationOrder) {
    const char* names[] = {"s0", "s1", "s2", "s3", "s4"};
    for (int i = 0; i < 5; ++i) Sphere(names[i], {float(4 - i) * 1.5f, 0, 0}, 1, true);
    Box("far", {3, 50, 0}, {20, 1, 1}, true);
    StepOnce();
    EXPECT_EQ(Take(), (Log{"s0.begin(s1)", "s1.begin(s0)", "s1.begin(s2)", "s2.begin(s1)", "s2.begin(s3)",
                           "s3.begin(s2)", "s3.begin(s4)", "s4.begin(s3)"}));
    // The middle one moves out of the line, up to the far box.
    scene.FindObject("s2")->node().SetLocalPosition({3, 50, 0});
    StepOnce();
    EXPECT_EQ(Take(), (Log{"s0.stay(s1)", "s1.stay(s0)", "s1.end(s2)", "s2.end(s1)", "s2.end(s3)", "s3.end(s2)",
                           "s2.begin(far)", "far.begin(s2)", "s3.stay(s4)", "s4.stay(s3)"}));
}
