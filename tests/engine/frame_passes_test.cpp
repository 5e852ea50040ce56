// The frame a scene is flattened into, read without GL: which renderables each pass takes,
// the runs that draw equal meshes as one call, merged still geometry, blob shadows, halos,
// masks over the screen and world labels in pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "testing/alloc_count.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

using namespace engine;
using namespace engine::gfx;

namespace {

Vec3 TranslationOf(const MeshInstance& in) { return {in.model[12], in.model[13], in.model[14]}; }

// A main camera at z = -10 looking along +z at the origin, on a 540 x 960 screen.
struct FrameTest : ::testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    FrameBuilder builder;
    Frame frame;

    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
        SceneObject& cam = scene.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.node().SetLocalPosition({0, 0, -10});
        camera = &cam.Add<Camera>();
    }
    const View& Build() {
        frame.width = Screen::width;
        frame.height = Screen::height;
        builder.Build(scene, frame);
        return frame.world;
    }
    MeshRenderer& AddMesh(const char* name, std::shared_ptr<const Mesh> mesh, Vec3 at, Color c = Color::Red()) {
        SceneObject& o = scene.CreateObject(name);
        o.node().SetLocalPosition(at);
        return o.Add<MeshRenderer>(std::move(mesh), Material{c});
    }
    // Every item the view draws, whichever way: instanced runs and merged geometry.
    static int ItemsDrawn(const View& v) {
        int n = v.mergedItems + v.movingItems;
        for (const MeshRun& r : v.opaque) n += int(r.instanceCount);
        for (const MeshRun& r : v.transparent) n += int(r.instanceCount);
        return n;
    }
};

TEST_F(FrameTest, OnlyLiveVisibleMeshesOnSeenLayersAreDrawn) {
    auto box = meshes::Box();
    MeshRenderer& shown = AddMesh("shown", box, {1, 2, 3});
    AddMesh("hidden", box, {}).object().SetActive(false);
    AddMesh("disabled", box, {}).SetEnabled(false);
    SceneObject& closedLine = scene.CreateObject("closed line");
    scene.CreateObject("child", &closedLine).Add<MeshRenderer>(box, Material{});
    closedLine.SetActive(false);
    AddMesh("invisible", box, {}).visible = false;
    AddMesh("no mesh", box, {}).mesh = nullptr;
    scene.DestroyNow(AddMesh("doomed", box, {}).object());
    AddMesh("on layer 3", box, {}).object().layer = 3;
    scene.CreateObject("bare").Add<MeshRenderer>().mesh = box;  // no material: the default one
    camera->drawnLayers = ~(1u << 3);

    // See-through through Colorable, as tweens and animation tracks reach it.
    Colorable& tint = shown;
    tint.SetColor(Color(0, 1, 0, 0.5f));
    const View& v = Build();
    ASSERT_EQ(v.transparent.size(), 1u);
    const MeshInstance& in = v.instances[v.transparent[0].firstInstance];
    EXPECT_EQ(TranslationOf(in), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(in.color[3], 0.5f);
    EXPECT_EQ(ItemsDrawn(v), 2);

    closedLine.SetActive(true);
    camera->drawnLayers = ~0u;
    EXPECT_EQ(ItemsDrawn(Build()), 4);
}

// Runs of one mesh draw as one instanced call; a view merges nothing the first frame its
// items are seen, and long runs stay instanced whatever they do.
TEST_F(FrameTest, EqualMeshesAreOneRunAndSeeThroughOnesGoFarToNear) {
    auto ball = meshes::Sphere(0.2f, 24, 16), cube = meshes::Box();
    // Runs too long, and with too many vertices in all, to be merged.
    const size_t count = StaticBatcher::kMovingRunVertices / cube->positions.size() + 1;
    ASSERT_GT(count, StaticBatcher::kMaxRun);
    for (size_t i = 0; i < count; ++i) {
        AddMesh("ball", ball, {float(i), 0, 0});
        AddMesh("cube", cube, {float(i), 1, 0});
    }
    AddMesh("near glass", cube, {0, 0, -5}, Color(1, 1, 1, 0.5f));
    AddMesh("far glass", cube, {0, 0, 5}, Color(1, 1, 1, 0.5f));
    AddMesh("gone", cube, {0, 0, 0}, Color(1, 1, 1, 0));  // fully see-through: not drawn
    const View& v = Build();
    ASSERT_EQ(v.opaque.size(), 2u);
    for (const MeshRun& r : v.opaque) {
        EXPECT_EQ(r.instanceCount, count);
        EXPECT_EQ(r.indexCount, r.mesh->indices.size());
    }
    EXPECT_NE(v.opaque[0].mesh, v.opaque[1].mesh);
    // Both panes are of one mesh and next to each other in depth order: one run, far first.
    ASSERT_EQ(v.transparent.size(), 1u);
    ASSERT_EQ(v.transparent[0].instanceCount, 2u);
    EXPECT_EQ(TranslationOf(v.instances[v.transparent[0].firstInstance]).z, 5.0f);
    EXPECT_EQ(TranslationOf(v.instances[v.transparent[0].firstInstance + 1]).z, -5.0f);
}

TEST_F(FrameTest, StillOneOffMeshesAreMergedAndOneThatMovesLeavesAtOnce) {
    auto big = meshes::Sphere(0.5f, 64, 32);  // too big to merge while it moves
    MeshRenderer& tree = AddMesh("tree", big, {2, 0, 0});
    AddMesh("bench", meshes::Box(), {-2, 0, 0});
    const View& first = Build();
    EXPECT_EQ(first.opaque.size(), 1u);  // the big one, instanced while it is new
    EXPECT_EQ(first.movingItems, 1);     // the small one, merged where it is this frame
    for (int i = 0; i < StaticBatcher::kStillFrames; ++i) Build();
    const View& still = Build();
    EXPECT_TRUE(still.opaque.empty());
    EXPECT_EQ(still.mergedItems, 2);
    ASSERT_EQ(still.merged.size(), 1u);  // one material
    const MergedMesh& m = frame.merged[still.merged[0]];
    EXPECT_FALSE(m.streamed);
    EXPECT_EQ(m.indices->size(), big->indices.size() + meshes::Box()->indices.size());

    tree.node().SetLocalPosition({2, 0.5f, 0});
    const View& moved = Build();
    ASSERT_EQ(moved.opaque.size(), 1u);
    EXPECT_EQ(moved.opaque[0].mesh, big.get());
    EXPECT_EQ(moved.mergedItems, 1);
}

// A caster's blob lies on the ground under it, wider and fainter as it rises.
TEST_F(FrameTest, ShadowCastersYieldABlobOnTheGroundUnderThem) {
    auto box = meshes::Box();
    MeshRenderer& low = AddMesh("low", box, {1, 0, 2});
    low.castShadow = true;
    low.shadowRadius = 0.5f;
    MeshRenderer& high = AddMesh("high", box, {-1, 2, 2});
    high.castShadow = true;
    high.shadowRadius = 0.5f;
    AddMesh("no shadow", box, {0, 0, 0});
    MeshRenderer& flat = AddMesh("no radius", box, {0, 0, 0});
    flat.castShadow = true;
    flat.shadowRadius = 0;
    const View& v = Build();
    ASSERT_EQ(v.shadows.size(), 2u);
    const DiscInstance &a = v.shadows[0], &b = v.shadows[1];
    EXPECT_FLOAT_EQ(a.posSize[0], 1);
    EXPECT_NEAR(a.posSize[1], 0.02f, 1e-6f);
    EXPECT_FLOAT_EQ(a.posSize[2], 2);
    EXPECT_FLOAT_EQ(a.posSize[3], 1.0f);  // the diameter
    EXPECT_NEAR(b.posSize[1], 0.02f, 1e-6f);
    EXPECT_GT(b.posSize[3], a.posSize[3]);
    EXPECT_LT(b.color[3], a.color[3]);
}

// Glowing meshes get an additive halo after the additive particles; alpha-blended particles
// go far to near.
TEST_F(FrameTest, GlowingMeshesAndAdditiveParticlesAreGlowsOthersParticlesFarToNear) {
    MeshRenderer& pulse = AddMesh("pulse", meshes::Sphere(), {0, 1, 0}, Color(1, 1, 1, 1));
    pulse.node().SetLocalScale({0.5f, 0.5f, 0.5f});
    pulse.glow = true;
    pulse.materials[0].emissive = Color(1, 0.8f, 0, 1);
    auto& sparks = scene.CreateObject("sparks").Add<ParticleEmitter>(4);
    sparks.burstCount = 3;
    sparks.additive = true;
    sparks.Play();
    auto& smoke = scene.CreateObject("smoke").Add<ParticleEmitter>(8);
    smoke.burstCount = 5;
    smoke.Play();
    const View& v = Build();
    ASSERT_EQ(v.glows.size(), 4u);
    const DiscInstance& halo = v.glows.back();
    EXPECT_FLOAT_EQ(halo.posSize[1], 1);
    EXPECT_NEAR(halo.posSize[3], 0.5f * 2.6f, 1e-5f);
    EXPECT_FLOAT_EQ(halo.color[1], 0.8f);  // the emissive colour
    EXPECT_FLOAT_EQ(halo.color[3], 0.55f);
    ASSERT_EQ(v.particles.size(), 5u);
    auto distance = [&](const DiscInstance& d) {
        return (Vec3(d.posSize[0], d.posSize[1], d.posSize[2]) - Vec3(0, 0, -10)).SqrLength();
    };
    for (size_t i = 1; i < v.particles.size(); ++i) EXPECT_GE(distance(v.particles[i - 1]), distance(v.particles[i]));
}

// Screen sprites and iris masks share one overlay in their order; an open iris draws
// nothing; an offscreen view (a turntable) leaves the overlay out.
TEST_F(FrameTest, AClosingIrisYieldsItsMaskOverTheScreenInOrder) {
    SceneObject& iris = scene.CreateObject("iris");
    SpriteMask& mask = iris.Add<SpriteMask>();
    mask.order = 10;
    auto& badge = scene.CreateObject("badge").Add<SpriteRenderer>();
    badge.screenSpace = true;
    badge.shape = SpriteShape::Circle;
    badge.size = {40, 20};
    badge.order = 20;
    auto& under = scene.CreateObject("under").Add<SpriteRenderer>();
    under.screenSpace = true;
    under.order = 0;
    EXPECT_EQ(Build().overlay.size(), 2u) << "an open iris draws nothing";

    iris.node().SetLocalScale({0.25f, 0.25f, 0.25f});  // closing
    const View& v = Build();
    ASSERT_EQ(v.overlay.size(), 3u);
    EXPECT_EQ(v.overlay[0].kind, UiKind::RoundRect);  // order 0
    const UiItem& m = v.overlay[1];
    ASSERT_EQ(m.kind, UiKind::Mask);
    const float diagonal = std::sqrt(540.0f * 540.0f + 960.0f * 960.0f);
    EXPECT_NEAR(m.radius, 0.25f * diagonal, 1e-3f);
    EXPECT_EQ(m.center, Vec2(270, 480));
    EXPECT_EQ(m.color, mask.color);
    EXPECT_FLOAT_EQ(v.overlay[2].radius, 10);  // the circle badge, on top

    camera->drawsOffscreen = true;
    EXPECT_TRUE(Build().overlay.empty());
}

TEST_F(FrameTest, LinesLabelsSkyAndLightAreFlattenedAndASteadySceneBuildsWithoutAllocating) {
    SceneObject& wire = scene.CreateObject("wire");
    wire.node().SetLocalPosition({0, 1, 0});
    auto& line = wire.Add<LineRenderer>();
    line.points = {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}};
    line.worldSpace = false;
    line.width = 0.2f;
    scene.CreateObject("one point").Add<LineRenderer>().points = {{0, 0, 0}};
    scene.CreateObject("price").Add<TextLabel>("1.5K");
    scene.CreateObject("blank").Add<TextLabel>();
    scene.CreateObject("behind").Add<TextLabel>("x").node().SetLocalPosition({0, 0, -20});
    auto& sky = scene.CreateObject("sky").Add<engine::Sky>();
    sky.top = Color::Red();
    scene.CreateObject("second sky").Add<engine::Sky>();
    auto& sun = scene.CreateObject("sun").Add<Light>();
    sun.direction = {0, -2, 0};

    const View& v = Build();
    ASSERT_EQ(v.lines.size(), 2u * 6u);  // two segments of two triangles
    for (const LineVertex& p : v.lines) EXPECT_NEAR(p.pos[1], 1, 0.11f);  // moved up with the node
    EXPECT_NEAR(v.lines[0].pos[0], -0.1f, 1e-5f);                         // half the width across
    // "1.5K" in glyphs around the screen's centre, where the label stands.
    ASSERT_EQ(std::count_if(v.labels.begin(), v.labels.end(), [](const UiItem& i) { return i.softness == 0; }), 4);
    for (const UiItem& g : v.labels) EXPECT_NEAR(g.center.y, 480, 30);
    EXPECT_TRUE(v.sky.enabled);
    EXPECT_EQ(v.sky.top, Color::Red()) << "the first sky wins";
    EXPECT_EQ(v.lighting.direction, Vec3(0, -1, 0));

    const LineVertex* lines = v.lines.data();
    const bool counting = alloc_count::Works();
    if (counting) alloc_count::Start();
    for (int i = 0; i < 10; ++i) Build();
    if (counting) EXPECT_EQ(alloc_count::Stop(), 0);
    EXPECT_EQ(frame.world.lines.data(), lines);

    // Destroyed renderables leave the frame.
    scene.DestroyNow(sky.object());
    scene.DestroyNow(wire);
    EXPECT_TRUE(Build().lines.empty());
    EXPECT_NE(frame.world.sky.top, Color::Red());
    if (!counting) GTEST_SKIP() << "allocations not counted: operator new is replaced elsewhere in this binary";
}

}  // namespace
