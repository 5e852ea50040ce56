// The "showcase" template: the engine's drawing, UI, tweens and sound in one small scene,
// shown until the game takes over as the start scene.
#include "content/showcase.h"

#include <string>

#include "content/look/build.h"
#include "content/showcase_pulses.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/tween/tween.h"

namespace content {
namespace {

using engine::Color;
using engine::Material;
using engine::Quat;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
using look::Part;
namespace meshes = engine::meshes;

// The ground's palette: grass, the court on it and its markings.
constexpr Color kGrass = Color::Hex(0x6cc655);
constexpr Color kCourt = Color::Hex(0x8fdc6e);
constexpr Color kMarking = Color::Hex(0xf4fff0);
constexpr Color kWire = Color::Hex(0x2d3a64);
constexpr Color kPulse = Color::Hex(0xfff6b0);
constexpr Color kPulseGlow = Color::Hex(0xffc93c);

// The surfaces are stacked by height. The grass box is 0.6 thick and centred at -0.3, so its top
// is y = 0; the court lies at 0.004 and the markings at 0.008. The small gaps keep the flat planes
// from flickering through each other, so a new layer needs a height of its own.
void BuildGround(Scene& s, SceneObject& root) {
    Part(s, root, "Grass", meshes::RoundedBox({13, 0.6f, 19}, 0.25f), {kGrass}, {0, -0.3f, 1.5f});
    Part(s, root, "Court", meshes::Plane(9, 14), {kCourt}, {0, 0.004f, 0.8f});
    // Markings: the outline of the court and a centre circle, flat and unlit so they stay crisp.
    Material line{kMarking, Color::Clear(), false};
    Part(s, root, "Line L", meshes::Plane(0.12f, 13.6f), line, {-4.3f, 0.008f, 0.8f});
    Part(s, root, "Line R", meshes::Plane(0.12f, 13.6f), line, {4.3f, 0.008f, 0.8f});
    Part(s, root, "Line Mid", meshes::Plane(8.6f, 0.12f), line, {0, 0.008f, 1.2f});
    // The y scale of 0.15 squashes the torus until it reads as a painted line. Its centre stays at
    // y = 0, which sinks the lower half into the ground.
    Part(s, root, "Circle", meshes::Torus(1.2f, 0.06f, 48, 6), line, {0, 0.0f, 1.2f}, {}, {1, 0.15f, 1});
}

// A cute boxy car: a rounded body, a cabin and four round wheels.
SceneObject& BuildCar(Scene& s, SceneObject& parent, Vec3 at, float yaw, int layer) {
    // The car's origin is on the ground between its wheels, so callers place it by its footprint.
    // The layer goes on each part as well as on the root, because the cameras choose what to draw
    // by layer.
    SceneObject& car = s.CreateObject("Car", &parent);
    car.layer = layer;
    car.node().SetLocalPosition(at);
    car.node().SetLocalEuler({0, yaw, 0});
    auto part = [&](const char* name, std::shared_ptr<const engine::Mesh> mesh, Color c, Vec3 pos, Vec3 euler = {}) -> SceneObject& {
        SceneObject& o = Part(s, car, name, std::move(mesh), {c}, pos, euler);
        o.layer = layer;
        return o;
    };
    auto& body = part("Body", meshes::RoundedBox({1.3f, 0.55f, 2.0f}, 0.22f), Color::Hex(0xff5d6c), {0, 0.55f, 0});
    // Only a car on layer 0 gets this shadow; the turntable car, on layer 5, hangs far from the
    // ground and has nothing to cast it on.
    body.Get<engine::MeshRenderer>()->castShadow = layer == 0;
    body.Get<engine::MeshRenderer>()->shadowRadius = 1.3f;
    part("Cabin", meshes::RoundedBox({1.05f, 0.5f, 1.0f}, 0.2f), Color::Hex(0xcdeeff), {0, 1.02f, -0.1f});
    // The two low bits of i pick the corner: bit 0 the side and bit 1 the end, so i = 1 gives
    // (0.62, -0.62) and i = 2 gives (-0.62, 0.62). The 90 degree roll lays the upright cylinder on
    // its side, with its axis across the car.
    for (int i = 0; i < 4; ++i) {
        float x = i & 1 ? 0.62f : -0.62f, z = i & 2 ? 0.62f : -0.62f;
        part("Wheel", meshes::Cylinder(0.27f, 0.22f, 24), Color::Hex(0x2b2f3e), {x, 0.28f, z}, {0, 0, 90});
    }
    return car;
}

// The charging station: a pillar with a screen, a glowing pad and a car on it.
void BuildCharger(Scene& s, SceneObject& root) {
    // Everything below is placed relative to the station, so moving this one object moves the
    // pillar, the pad and the car together. The wires do not follow: their end points are given
    // separately in BuildShowcase.
    SceneObject& station = s.CreateObject("Charger", &root);
    station.node().SetLocalPosition({0, 0, 6.0f});
    auto& pillar = Part(s, station, "Pillar", meshes::RoundedBox({1.8f, 2.6f, 1.2f}, 0.3f), {Color::Hex(0xf3f6fb)},
                        {2.2f, 1.3f, 0.4f});
    pillar.Get<engine::MeshRenderer>()->castShadow = true;
    pillar.Get<engine::MeshRenderer>()->shadowRadius = 1.2f;
    // The pillar's front face is at z = 0.4 - 0.6 = -0.2. The screen spans -0.26 to -0.18, so it
    // is set slightly into the pillar and still stands out towards the viewer.
    Part(s, station, "Screen", meshes::RoundedBox({1.3f, 0.8f, 0.08f}, 0.06f),
         {Color::Hex(0x1c2744), Color::Hex(0x0c1a3a, 1), true}, {2.2f, 1.75f, -0.22f});
    Part(s, station, "Cap", meshes::RoundedBox({1.9f, 0.25f, 1.3f}, 0.1f), {Color::Hex(0x3ab7ff)}, {2.2f, 2.66f, 0.4f});
    SceneObject& charge = s.CreateObject("ChargeText", &station);
    // At z = -0.28 the text floats 0.02 in front of the screen's face at -0.26; any deeper than
    // that face and the screen would cover it.
    charge.node().SetLocalPosition({2.2f, 1.75f, -0.28f});
    auto& text = charge.Add<engine::TextLabel>("1.5K/2K");
    text.size = 0.32f;
    // With billboarding off the text keeps the plane of the screen instead of turning to the
    // camera.
    text.billboard = false;
    text.color = Color::Hex(0x7dffb2);
    text.outline = 0;

    Part(s, station, "Pad", meshes::Cylinder(1.5f, 0.12f, 48), {Color::Hex(0x47d4ff), Color::Hex(0x1aa8ff, 0.55f), true},
         {-0.6f, 0.06f, -0.6f});
    BuildCar(s, station, {-0.6f, 0, -0.6f}, -20, 0);
}

// A chunky athlete: capsule body, round head, short limbs, one colour per level.
std::shared_ptr<const engine::Mesh> AthleteMesh() {
    // The six shapes are merged into one mesh, so an athlete needs a single renderer and takes a
    // single colour. The arms mirror each other, tilted 28 degrees either way.
    engine::MeshBuilder b;
    b.Add(meshes::Capsule(0.34f, 1.05f), {0, 0.95f, 0});
    b.Add(meshes::Sphere(0.3f), {0, 1.72f, 0});
    b.Add(meshes::Capsule(0.11f, 0.62f), {-0.42f, 1.02f, 0}, Quat::Euler(0, 0, -28));
    b.Add(meshes::Capsule(0.11f, 0.62f), {0.42f, 1.02f, 0}, Quat::Euler(0, 0, 28));
    b.Add(meshes::Capsule(0.13f, 0.6f), {-0.16f, 0.3f, 0});
    b.Add(meshes::Capsule(0.13f, 0.6f), {0.16f, 0.3f, 0});
    return b.Build();
}

// Returns the athlete, not the seat, because the popup and the BUY animation act on the athlete
// alone. When burst is not null the seat also gets a particle emitter, and its address is written
// there; with null no emitter is made.
SceneObject& BuildSeat(Scene& s, SceneObject& root, const char* name, Vec3 at, Color colour, int level,
                       engine::ParticleEmitter** burst) {
    SceneObject& seat = s.CreateObject(name, &root);
    seat.node().SetLocalPosition(at);
    Part(s, seat, "Pad", meshes::Cylinder(0.85f, 0.12f, 40), {Color::Hex(0xeef3fa)}, {0, 0.06f, 0});
    Part(s, seat, "Ring", meshes::Torus(0.85f, 0.06f, 40, 8), {colour}, {0, 0.1f, 0});
    SceneObject& athlete = s.CreateObject("Athlete", &seat);
    // The pad is 0.12 high and centred at 0.06, so 0.12 is its top and the athlete stands on it.
    athlete.node().SetLocalPosition({0, 0.12f, 0});
    auto& r = athlete.Add<engine::MeshRenderer>(AthleteMesh(), Material{colour});
    r.castShadow = true;
    r.shadowRadius = 0.6f;
    // The level badge floats over the head, turned to the camera.
    SceneObject& badge = s.CreateObject("Badge", &athlete);
    badge.node().SetLocalPosition({0, 2.55f, 0});
    // The main camera is pitched 50 degrees, so a tilt of 52 turns the disc almost squarely to it.
    // A change to the camera's pitch should be matched here.
    badge.node().SetLocalEuler({52, 0, 0});
    auto& disc = badge.Add<engine::SpriteRenderer>();
    disc.shape = engine::SpriteShape::Circle;
    disc.size = {0.56f, 0.56f};
    disc.color = Color::Hex(0x23305a);
    SceneObject& num = s.CreateObject("Level", &badge);
    // The small step towards the viewer keeps the number in front of the disc. It is not a
    // billboard, so it shares the disc's tilt.
    num.node().SetLocalPosition({0, 0, -0.01f});
    auto& label = num.Add<engine::TextLabel>(std::to_string(level));
    label.size = 0.4f;
    label.outline = 0;
    label.billboard = false;
    if (burst) {
        // The emitter hangs on the seat rather than the athlete, which keeps it out of the scaling
        // when the athlete pops.
        SceneObject& puff = s.CreateObject("Puff", &seat);
        puff.node().SetLocalPosition({0, 0.2f, 0});
        auto& e = puff.Add<engine::ParticleEmitter>();
        e.burstCount = 24;
        e.duration = 0.1f;
        e.shape = engine::EmitShape::Cone;
        e.coneAngle = 70;
        e.speedMin = 2;
        e.speedMax = 4;
        e.startSize = 0.32f;
        e.endSize = 0.05f;
        e.startColor = Color::Hex(0xfff1a6);
        e.endColor = Color::Hex(0xffb03a, 0);
        e.additive = true;
        *burst = &e;
    }
    return athlete;
}

// The wire from the seats to the charger, with pulses riding on it.
void BuildWire(Scene& s, SceneObject& root, const char* name, std::vector<Vec3> points, int pulseCount) {
    SceneObject& w = s.CreateObject(name, &root);
    auto& line = w.Add<engine::LineRenderer>();
    line.points = std::move(points);
    line.width = 0.16f;
    line.color = kWire;
    auto& flow = w.Add<WirePulses>();
    // The pulses read their path from the line renderer itself, so the points are stored once and
    // the two cannot drift apart.
    flow.wire = &line;
    for (int i = 0; i < pulseCount; ++i) {
        // A sphere of radius 0.5 is one unit across, so the scale WirePulses sets each frame is
        // the pulse's diameter. The position given here is empty because the first frame update
        // replaces it.
        auto& p = Part(s, w, "Pulse", meshes::Sphere(0.5f, 16, 12), {kPulse, kPulseGlow.WithAlpha(0.9f), true}, {});
        p.Get<engine::MeshRenderer>()->glow = true;
        flow.pulses.push_back(&p);
    }
}

// A "+10" that rises over the athlete and fades, again and again.
void BuildPopup(Scene& s, SceneObject& athlete) {
    SceneObject& pop = s.CreateObject("Popup", &athlete);
    pop.node().SetLocalPosition({0.0f, 2.9f, 0});
    auto& text = pop.Add<engine::TextLabel>("+10");
    text.size = 0.55f;
    text.color = Color::Hex(0xffe14d);
    text.outline = 0.12f;
    // The rise and the fade both last 1.2 seconds and loop without end. Keep the durations equal,
    // or the text would jump back down while still visible.
    engine::Tweens::MoveLocal(pop.node(), {0.0f, 3.6f, 0}, 1.2f).SetLoops(-1).SetEase(engine::Ease::OutCubic);
    engine::Tweens::Fade(text, 0.0f, 1.2f).SetLoops(-1).SetEase(engine::Ease::InQuad);
}

// Builds the world first and the HUD near the end, since the HUD needs the left athlete, its
// emitter and the turntable camera to exist already.
SceneObject& BuildShowcase(Scene& s, SceneObject* parent) {
    SceneObject& root = s.CreateObject("Showcase", parent);

    SceneObject& cam = s.CreateObject("Main Camera", &root);
    cam.tag = "MainCamera";
    cam.node().SetLocalPosition({0, 12.5f, -9.6f});
    // From a height of 12.5, a pitch of 50 degrees meets the ground about 10.5 units ahead, near z
    // = 0.9, which is close to the court's centre at 0.8.
    cam.node().SetLocalEuler({50, 0, 0});
    auto& camera = cam.Add<engine::Camera>();
    camera.fieldOfView = 50;
    camera.clearColor = Color::Hex(0x8fc8ff);

    // Light from over the viewer's shoulder, so the faces we see are the lit ones.
    s.CreateObject("Sun", &root).Add<engine::Light>().direction = Vec3(0.35f, -1.0f, 0.55f).Normalized();
    s.CreateObject("Sky", &root).Add<engine::Sky>();

    BuildGround(s, root);
    BuildCharger(s, root);
    // BuildSeat fills this in for the left seat only, the same seat whose athlete BUY pops.
    engine::ParticleEmitter* burst = nullptr;
    SceneObject& left = BuildSeat(s, root, "Seat 0-0", {-1.9f, 0, -1.4f}, Color::Hex(0x4cc36a), 2, &burst);
    SceneObject& right = BuildSeat(s, root, "Seat 0-1", {1.9f, 0, -1.4f}, Color::Hex(0xff9a3c), 4, nullptr);
    (void)right;
    BuildPopup(s, left);

    // Balls lying about the ground.
    const struct {
        Vec3 at;
        float r;
        unsigned colour;
    } balls[] = {{{-3.3f, 0, -4.0f}, 0.38f, 0xffd23f}, {{3.4f, 0, -3.6f}, 0.46f, 0x3a86ff}, {{-3.6f, 0, 3.2f}, 0.3f, 0xff5d8f}};
    // Each ball is raised by its own radius so that it rests on the ground at y = 0, and its
    // shadow is sized from that radius too.
    for (const auto& b : balls) {
        auto& ball = Part(s, root, "Ball", meshes::Sphere(b.r), {Color::Hex(b.colour)}, b.at + Vec3(0, b.r, 0));
        ball.Get<engine::MeshRenderer>()->castShadow = true;
        ball.Get<engine::MeshRenderer>()->shadowRadius = b.r * 1.1f;
    }
    // A crate by the charger.
    auto& crate = Part(s, root, "Crate", meshes::RoundedBox({1.0f, 1.0f, 1.0f}, 0.14f), {Color::Hex(0xc98bff)},
                       {3.3f, 0.5f, 3.0f}, {0, 25, 0});
    crate.Get<engine::MeshRenderer>()->castShadow = true;
    crate.Get<engine::MeshRenderer>()->shadowRadius = 0.75f;

    BuildWire(s, root, "Wire 0", {{-1.9f, 0.1f, -0.5f}, {-1.9f, 0.1f, 1.2f}, {-0.6f, 0.1f, 2.3f}, {-0.6f, 0.1f, 4.7f}}, 3);
    // This wire ends at the third point of Wire 0, where the two join. Moving the junction means
    // changing both lists.
    BuildWire(s, root, "Wire 1", {{1.9f, 0.1f, -0.5f}, {1.9f, 0.1f, 1.2f}, {-0.6f, 0.1f, 2.3f}}, 2);

    // The next car turning on a turntable far off the ground, on a layer only its own camera
    // sees; the HUD's preview card shows that camera's picture.
    constexpr int kTurntableLayer = 5;
    // Clears bit 5 and leaves the other layers as they were. The turntable camera's mask below is
    // exactly that bit, so both follow kTurntableLayer.
    camera.cullingMask &= ~(1u << kTurntableLayer);
    SceneObject& stage = s.CreateObject("Turntable", &root);
    stage.node().SetLocalPosition({200, 0, 200});
    SceneObject& spin = s.CreateObject("Spin", &stage);
    BuildCar(s, spin, {}, 0, kTurntableLayer);
    // A full turn ends in the pose it began with, so the loop has no visible seam. Linear easing
    // matters: another ease would change the speed within each four-second turn.
    engine::Tweens::RotateLocalBy(spin.node(), {0, 360, 0}, 4.0f).SetLoops(-1).SetEase(engine::Ease::Linear);
    SceneObject& tcam = s.CreateObject("Turntable Camera", &stage);
    tcam.node().SetLocalPosition({0, 2.2f, -3.6f});
    // Looking down 24 degrees from 3.6 units away lowers the line of sight by about 1.6, from 2.2
    // to 0.6, which is near the middle of the car's body.
    tcam.node().SetLocalEuler({24, 0, 0});
    auto& turntable = tcam.Add<engine::Camera>();
    turntable.renderToTexture = true;
    turntable.textureWidth = turntable.textureHeight = 256;
    turntable.fieldOfView = 40;
    turntable.cullingMask = 1u << kTurntableLayer;
    turntable.clearColor = Color::Hex(0xfff4d6);

    BuildShowcaseUi(s, &root, {&left, burst, &turntable});

    // The iris closes and opens once as the scene comes up.
    SceneObject& iris = s.CreateObject("Iris", &root);
    auto& mask = iris.Add<engine::SpriteMask>();
    mask.color = Color::Hex(0x151b34);
    // Scale 1 is open and 0 is closed. The iris waits until 0.1 s, is shut at 0.45 s, holds until
    // 0.55 s and is open again at 1.0 s.
    engine::Tweens::NewSequence(s)
        .AppendInterval(0.1f)
        .Append(engine::Tweens::Scale(iris.node(), 0.0f, 0.35f).SetEase(engine::Ease::InQuad))
        .AppendInterval(0.1f)
        .Append(engine::Tweens::Scale(iris.node(), 1.0f, 0.45f).SetEase(engine::Ease::OutQuad));
    return root;
}

// Registration happens as a side effect of initialising this constant during static
// initialisation. The comma operator discards the call's result and yields true, which gives the
// constant a value. BuildShowcase has internal linkage, so this is how code outside gets to it.
const bool registered = (engine::Templates::Register("showcase", BuildShowcase), true);

}  // namespace
}  // namespace content
