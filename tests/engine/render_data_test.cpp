/*
 * Checks the data the renderer consumes, on the CPU: generated meshes, merged meshes and particle
 * arrays. Each generated or built mesh goes through one checker for unit normals and outward
 * winding, then its counts and bounds are compared with worked values. The generators are also
 * held to sharing one mesh per set of parameters, and both they and the builder to rejecting bad
 * input by throwing. The particle tests step a scene in fixed slices of time, so alive counts
 * follow from rate, lifetime and number of frames; the last one also counts allocations during
 * steady play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "testing/alloc_count.h"

using namespace engine;

namespace {
// A sixteenth of a second is exact in binary, so sums of steps carry no rounding: 8 frames are
// exactly 0.5 s and 16 exactly 1 s. The counts below, taken right at the end of a lifetime or gap,
// lean on this.
constexpr float kDt = 1.0f / 16.0f;

// Every triangle with area must face the way its vertex normals point: outward, with
// counter-clockwise winding seen from outside. Returns the first fault, or "".
std::string CheckMesh(const Mesh& m) {
    // This has to come first: the loops below index positions and normals without any check of
    // their own.
    if (std::string e = m.Validate(); !e.empty()) return e;
    for (size_t i = 0; i < m.normals.size(); ++i)
        if (std::fabs(m.normals[i].Length() - 1) > 1e-4f) return "normal " + std::to_string(i) + " is not unit length";
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // By the right-hand rule the cross product points to the side from which a, b, c run
        // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). Its length is twice the
        // triangle's area.
        Vec3 area = Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // Corners that coincide give a vector without direction; its dot product of 0 would be
        // reported as facing inward.
        if (area.Length() < 1e-7f) continue;
        // The sum stands in for the average, since only the sign of the dot product counts. On a
        // curved surface one corner's normal alone may lean well away from the face.
        Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (Dot(area, n) <= 0) return "triangle " + std::to_string(t / 3) + " faces inward";
    }
    return {};
}

// The tolerance applies to each axis, not to the distance; an eps of 0 asks for equal components.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// ---- Generators ---------------------------------------------------------------------------------------
TEST(MeshGenerators, ShapesAreWellFormedOutwardAndTheRightSize) {
    struct Case {
        const char* name;
        std::shared_ptr<const Mesh> mesh;
        size_t vertices, indices;
        Vec3 size;
    };
    // The counts can be worked out by hand. A box has 6 faces of 4 corners and 2 triangles: 24
    // vertices, 36 indices. The sphere of 8 by 4 is a grid of 9 x 5 = 45 vertices, and its 144
    // indices are 48 triangles: 16 for each of the two middle bands, 8 for each band at a pole.
    // The torus is 2 x (0.5 + 0.15) = 1.3 wide and 2 x 0.15 = 0.3 high.
    const Case cases[] = {
        {"box", meshes::Box({1, 2, 3}), 24, 36, {1, 2, 3}},
        {"rounded box", meshes::RoundedBox({1, 1, 2}, 0.1f, 2), 216, 900, {1, 1, 2}},
        {"fully rounded box", meshes::RoundedBox({1, 1, 1}, 0.5f, 2), 150, 576, {1, 1, 1}},
        {"sphere", meshes::Sphere(0.5f, 8, 4), 45, 144, {1, 1, 1}},
        {"cylinder", meshes::Cylinder(0.5f, 1, 8), 38, 96, {1, 1, 1}},
        {"capsule", meshes::Capsule(0.25f, 1.5f, 8, 2), 54, 192, {0.5f, 1.5f, 0.5f}},
        {"capsule without a body", meshes::Capsule(0.5f, 1, 8, 2), 54, 192, {1, 1, 1}},
        {"plane", meshes::Plane(2, 3), 4, 6, {2, 0, 3}},
        {"cone", meshes::Cone(0.5f, 1, 8), 34, 48, {1, 1, 1}},
        {"torus", meshes::Torus(0.5f, 0.15f, 8, 4), 45, 192, {1.3f, 0.3f, 1.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test on a null mesh, because the lines below dereference it.
        ASSERT_TRUE(c.mesh);
        EXPECT_EQ(CheckMesh(*c.mesh), "");
        EXPECT_EQ(c.mesh->VertexCount(), c.vertices);
        EXPECT_EQ(c.mesh->indices.size(), c.indices);
        EXPECT_EQ(c.mesh->uvs.size(), c.mesh->VertexCount());
        // Size and centre together pin both corners of the bounds, so a shape of the right size
        // but off the origin fails too.
        ExpectNear(c.mesh->bounds.Size(), c.size);
        ExpectNear(c.mesh->bounds.Center(), {0, 0, 0});
    }
    // The plane is seen from above.
    EXPECT_EQ(meshes::Plane(2, 3)->normals[0], Vec3(0, 1, 0));
}

TEST(MeshGenerators, SameParametersShareOneMeshAndOthersDoNot) {
    auto a = meshes::Box({0.7f, 0.7f, 0.7f});
    // Read after the first request, which may itself add an entry; the 500 repeats must then add
    // none.
    size_t cached = meshes::CacheSize();
    std::vector<std::shared_ptr<const Mesh>> many;
    for (int i = 0; i < 500; ++i) many.push_back(meshes::Box({0.7f, 0.7f, 0.7f}));
    for (auto& m : many) EXPECT_EQ(m.get(), a.get());
    EXPECT_EQ(meshes::CacheSize(), cached);

    // The two zeros compare equal but differ in their bits, so a cache key made from raw bits
    // would hold two planes.
    EXPECT_EQ(meshes::Plane(-0.0f, 1).get(), meshes::Plane(0.0f, 1).get()) << "-0 and 0 are one size";
    EXPECT_NE(meshes::Box({0.7f, 0.7f, 0.71f}).get(), a.get());
    EXPECT_NE(meshes::Sphere(0.3f, 12, 8).get(), meshes::Sphere(0.3f, 12, 9).get());
    // Radius and height are the same here, so the kind of shape has to be part of what tells
    // meshes apart.
    EXPECT_NE(meshes::Cylinder(0.3f, 1).get(), meshes::Cone(0.3f, 1).get());
    // Ids tell geometry apart for the GPU cache; a copy is new geometry.
    Mesh copy = *a;
    EXPECT_NE(copy.id(), a->id());
    EXPECT_NE(meshes::Sphere(0.3f)->id(), a->id());
    // A rounding of zero is a plain box.
    EXPECT_EQ(meshes::RoundedBox({0.7f, 0.7f, 0.7f}, 0).get(), a.get());
}

TEST(MeshGenerators, BadParametersThrowNamingShapeAndParameter) {
    // NaN makes ordered comparisons false, so a check written as "size < 0" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::function<void()> make;
        const char* needle;
    };
    // Each case breaks one limit. Two segments cannot enclose a cylinder, and a capsule of radius
    // 0.5 needs a height of at least 1 for its two round ends, so 0.5 is too short.
    const Case cases[] = {
        {[] { meshes::Sphere(-1); }, "Sphere: radius"},
        {[&] { meshes::Box({1, nan, 1}); }, "Box: size.y"},
        {[] { meshes::Cylinder(0.5f, 1, 2); }, "Cylinder: segments"},
        {[] { meshes::Capsule(0.5f, 0.5f); }, "Capsule: height"},
        {[] { meshes::Torus(0.5f, 0.1f, 8, 100000); }, "Torus: sides"},
        {[] { meshes::RoundedBox({1, 1, 1}, -0.1f); }, "RoundedBox: radius"},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            // Reached only when nothing was thrown. An exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << "no error for " << c.needle;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
        }
    }
}

// ---- Builder -----------------------------------------------------------------------------------------------
TEST(MeshBuilder, MergesTransformedPartsKeepingNormalsAndWindingRight) {
    MeshBuilder b;
    // A scale that differs by axis bends normals if they are transformed like positions; they need
    // the inverse scale and then unit length again, which CheckMesh verifies.
    b.Add(meshes::Box(), Vec3(0, 0.5f, 0), Quat::Euler(0, 30, 0), Vec3(2, 1, 0.5f));     // squashed and turned
    // Mirroring one axis turns each triangle's winding around, so the builder has to swap the
    // order back or the sphere would face inward. The last argument puts it in submesh 1.
    b.Add(*meshes::Sphere(0.5f, 8, 4), Mat4::TRS({0, 2, 0}, {}, {-1, 1, 1}), Color::Red(), 1);  // mirrored
    auto m = b.Build();
    EXPECT_EQ(CheckMesh(*m), "");
    ASSERT_EQ(m->VertexCount(), 24u + 45u);
    ASSERT_EQ(m->SubMeshCount(), 2);
    EXPECT_EQ(m->GetSubMesh(0).firstIndex, 0u);
    EXPECT_EQ(m->GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(m->GetSubMesh(1).firstIndex, 36u);
    EXPECT_EQ(m->GetSubMesh(1).indexCount, 144u);
    // Colours: the uncoloured box is white, the sphere red.
    ASSERT_EQ(m->colors.size(), m->VertexCount());
    EXPECT_EQ(m->colors[0], Color::White());
    // The box fills vertices 0 to 23, so 30 belongs to the sphere.
    EXPECT_EQ(m->colors[30], Color::Red());
    // The squashed box's top face still points straight up.
    int up = 0;
    // Turning about Y leaves the top face level, so just its four corners have a normal with y =
    // 1.
    for (size_t i = 0; i < 24; ++i) up += std::fabs(m->normals[i].y - 1) < 1e-5f;
    EXPECT_EQ(up, 4);
    // The sphere's top is at 2 + 0.5; below, the box of height 1 centred at 0.5 stands on 0.
    EXPECT_NEAR(m->bounds.max.y, 2.5f, 1e-5f);
    EXPECT_NEAR(m->bounds.min.y, 0, 1e-5f);
    EXPECT_NE(m->id(), b.Build()->id());
}

// Three faults in turn: two normals for three positions, an index of 3 where the last vertex is 2,
// and a null mesh. The final count shows that a part is refused before any of it is appended.
TEST(MeshBuilder, RejectsMalformedParts) {
    Mesh bad;
    bad.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bad.normals = {{0, 0, 1}, {0, 0, 1}};
    bad.indices = {0, 1, 2};
    MeshBuilder b;
    EXPECT_THROW(b.Add(bad, Mat4::Identity()), std::invalid_argument);
    bad.normals.push_back({0, 0, 1});
    bad.indices = {0, 1, 3};
    EXPECT_THROW(b.Add(bad, Mat4::Identity()), std::invalid_argument);
    EXPECT_THROW(b.Add(std::shared_ptr<const Mesh>(), Vec3{}), std::invalid_argument);
    EXPECT_EQ(b.VertexCount(), 0u) << "nothing half-added";
}

// ---- Particles ------------------------------------------------------------------------------------------------
namespace {
// The scene is declared first because the two references are initialised from it, in order of
// declaration. The emitter's capacity is 32, which the burst and rate numbers in the tests are
// chosen around.
struct ParticleTest : ::testing::Test {
    Scene scene;
    SceneObject& obj = scene.CreateObject("Seat");
    ParticleEmitter& fx = obj.Add<ParticleEmitter>(32);
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kDt);
    }
};
}  // namespace

TEST_F(ParticleTest, BurstLivesItsLifetimeThenAllAreGone) {
    fx.burstCount = 20;
    fx.lifetimeMin = fx.lifetimeMax = 0.5f;
    fx.duration = 0;
    fx.startSize = 1;
    fx.endSize = 0;
    fx.startColor = Color(1, 1, 1, 1);
    fx.endColor = Color(1, 1, 1, 0);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), 20);
    // 4 x 1/16 = 0.25 s of a 0.5 s life, so size (1 to 0) and alpha (1 to 0) both stand at 0.5.
    Frames(4);  // half their life
    EXPECT_EQ(fx.AliveCount(), 20);
    EXPECT_NEAR(fx.Particles()[0].size, 0.5f, 1e-5f);
    EXPECT_NEAR(fx.Particles()[0].color.a, 0.5f, 1e-5f);
    EXPECT_TRUE(fx.IsPlaying());
    Frames(4);
    EXPECT_EQ(fx.AliveCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());

    fx.burstCount = 100;  // more than the array holds: the rest are not born
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), fx.Capacity());
}

TEST_F(ParticleTest, RateEmitsOverDurationLoopsUntilStopAndStopLetsThemFinish) {
    fx.burstCount = 0;
    fx.rate = 16;
    fx.duration = 1;
    fx.lifetimeMin = fx.lifetimeMax = 4;
    fx.Play();
    // Two seconds pass but emission ends after the first: 16 x 1 = 16. The lifetime of 4 s keeps
    // deaths out of the count.
    Frames(32);
    EXPECT_EQ(fx.AliveCount(), 16) << "one second of emission at 16 per second";
    EXPECT_FALSE(fx.IsEmitting());

    // The first 16 still have 2 s to live and would otherwise mix with the next count.
    fx.Clear();
    fx.lifetimeMin = fx.lifetimeMax = 6;
    fx.looping = true;
    fx.rate = 8;
    fx.Play();
    // 3 s at 8 per second make 24, below the capacity of 32, and none has reached its 6 s.
    Frames(48);  // three cycles
    EXPECT_EQ(fx.AliveCount(), 24);
    fx.Stop();
    EXPECT_TRUE(fx.IsPlaying()) << "particles in flight finish";
    // The oldest are now about 4 s old, so the count stays; 100 more frames (6.25 s) outlast even
    // the youngest.
    Frames(16);
    EXPECT_EQ(fx.AliveCount(), 24);
    Frames(100);
    EXPECT_EQ(fx.AliveCount(), 0);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(ParticleTest, DirectionsGravityAndSimulationSpace) {
    fx.burstCount = 32;
    fx.coneAngle = 20;
    fx.speedMin = fx.speedMax = 2;
    fx.gravity = {0, 0, 0};
    fx.lifetimeMin = fx.lifetimeMax = 10;
    obj.node().SetLocalRotation(Quat::Euler(0, 0, -90));  // local up points along world +X
    fx.Play();
    for (int i = 0; i < fx.AliveCount(); ++i) {
        Vec3 v = fx.Particles()[i].velocity;
        EXPECT_NEAR(v.Length(), 2, 1e-4f);
        // For a unit vector this dot product is the cosine of its angle to the axis, so at most 20
        // degrees means at least about 0.94.
        EXPECT_GE(Dot(v.Normalized(), Vec3(1, 0, 0)), std::cos(20 * kDeg2Rad) - 1e-4f);
    }
    // World space: moving the emitter leaves its particles behind.
    Vec3 before = fx.WorldPosition(fx.Particles()[0]);
    obj.node().SetLocalPosition({0, 0, 50});
    ExpectNear(fx.WorldPosition(fx.Particles()[0]), before);

    // Local space: they ride along; gravity still pulls down in the world.
    SceneObject& other = scene.CreateObject("Car");
    auto& local = other.Add<ParticleEmitter>(8);
    local.space = SimulationSpace::Local;
    local.burstCount = 1;
    local.speedMin = local.speedMax = 0;
    local.gravity = {0, -4, 0};
    local.lifetimeMin = local.lifetimeMax = 10;
    local.Play();
    // Half a second at 4 units per second squared is a fall of 0.5 by the closed formula. Updating
    // velocity before position in each frame gives 4/256 x (1 + ... + 8) = 0.5625, which is why
    // the bound below can be strict.
    Frames(8);
    Vec3 w = local.WorldPosition(local.Particles()[0]);
    EXPECT_LT(w.y, -0.5f);
    other.node().SetLocalPosition({5, 0, 0});
    EXPECT_NEAR(local.WorldPosition(local.Particles()[0]).x, w.x + 5, 1e-5f);
}

TEST_F(ParticleTest, HidingDropsParticlesAndPlayWhileHiddenWaitsForShow) {
    fx.burstCount = 10;
    fx.lifetimeMin = fx.lifetimeMax = 5;
    fx.Play();
    obj.SetActive(false);
    EXPECT_EQ(fx.AliveCount(), 0);
    // Play on a hidden object is remembered rather than lost: nothing is born now, and the burst
    // of 10 comes on activation.
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), 0);
    obj.SetActive(true);
    EXPECT_EQ(fx.AliveCount(), 10);
}

TEST_F(ParticleTest, AShowFiresItsBurstsApartEachInItsColourAndStopCancelsTheRest) {
    fx.burstCount = 8;
    fx.bursts = 3;
    fx.burstGap = 0.25f;  // four frames
    fx.burstSpread = 2;
    // Without speed or gravity the particles stay where they were born, so their later positions
    // still show each shell's centre.
    fx.speedMin = fx.speedMax = 0;
    fx.gravity = {0, 0, 0};
    fx.lifetimeMin = fx.lifetimeMax = 5;
    fx.endColor = Color(1, 1, 1, 1);
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1);
    fx.burstColors = {red, green};
    fx.burstColorCount = 2;
    obj.node().SetLocalPosition({0, 10, 0});
    fx.Play();
    EXPECT_EQ(fx.AliveCount(), 8);
    Frames(3);
    EXPECT_EQ(fx.AliveCount(), 8) << "the next shell waits its gap";
    Frames(1);
    EXPECT_EQ(fx.AliveCount(), 16);
    Frames(4);
    EXPECT_EQ(fx.AliveCount(), 24);
    Frames(8);
    EXPECT_EQ(fx.AliveCount(), 24) << "three shells, no more";

    // Born in turn in the colours given, each shell around its own centre within the spread.
    const Color expected[3] = {red, green, red};
    for (int b = 0; b < 3; ++b) {
        Vec3 centre;
        for (int i = 0; i < 8; ++i) {
            // Particles lie in order of birth while none has died, and only 1 s of their 5 s has
            // passed; shell 1 is therefore at 8 to 15.
            const Particle& p = fx.Particles()[b * 8 + i];
            EXPECT_EQ(p.start, expected[b]) << "shell " << b;
            centre += fx.WorldPosition(p) * (1.0f / 8);
            EXPECT_LE(Distance(fx.WorldPosition(p), {0, 10, 0}), 2 + 1e-4f);
        }
        if (b > 0) EXPECT_GT(Distance(centre, fx.WorldPosition(fx.Particles()[0])), 1e-3f) << "shells apart";
    }

    fx.Clear();
    fx.Play();
    fx.Stop();
    // Ten frames go past both remaining shells, due at frames 4 and 8.
    Frames(10);
    EXPECT_EQ(fx.AliveCount(), 8) << "a stopped show fires no more shells";
}

TEST_F(ParticleTest, SameSeedRepeatsAndSteadySimulationAllocatesNothing) {
    auto make = [&](uint64_t seed) -> ParticleEmitter& {
        auto& e = scene.CreateObject("fx").Add<ParticleEmitter>(8);
        e.seed = seed;
        return e;
    };
    auto& a = make(7);
    auto& b = make(7);
    SceneObject& o = scene.CreateObject("fx");
    auto& c = o.Add<ParticleEmitter>(8);
    a.Play();
    b.Play();
    c.Play();
    // Zero tolerance: one seed must give the very same velocity, while c, left with its own seed,
    // must differ.
    ExpectNear(a.Particles()[3].velocity, b.Particles()[3].velocity, 0);
    EXPECT_NE(a.Particles()[3].velocity, c.Particles()[3].velocity);

    if (!alloc_count::Works()) GTEST_SKIP() << "operator new is replaced elsewhere in this binary";
    fx.looping = true;
    fx.rate = 40;
    fx.burstCount = 10;
    fx.Play();
    // Warm-up, so that allocations made on first use fall outside the counted stretch.
    Frames(10);
    const Particle* storage = fx.Particles();
    alloc_count::Start();
    for (int i = 0; i < 200; ++i) {
        // Restarts at steps 0, 50, 100 and 150 bring Play itself under the count, including bursts
        // into a partly filled array.
        if (i % 50 == 0) fx.Play();
        scene.Step(kDt);
    }
    EXPECT_EQ(alloc_count::Stop(), 0);
    EXPECT_EQ(fx.Particles(), storage);
    EXPECT_GT(fx.AliveCount(), 0);
    EXPECT_LE(fx.AliveCount(), fx.Capacity());
}
