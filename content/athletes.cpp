// The athletes ("athlete_1" ... "athlete_6"), the energy pulse ("energy_sphere") and the
// wire segment ("wire_segment").
//
// An athlete is a chunky figure from primitives: capsule body, round head with a sweatband,
// short limbs on their own pivots so that they can run. One colour per level, a little
// larger per level, a round badge with the level number over the head; level 6 is violet
// with gold trim. The figure faces the camera (-z).
//
//   athlete_N        MergedObj, Generator, trigger collider, Body, AnimController
//     Scaler         the size of the level (never animated)
//       Model        popped by "isMerged", bobbing while running
//         Body, ArmL, ArmR, LegL, LegR
//     Badge          disc + number
//     EnergyWiev     the "+10" popup (hidden between charge ticks)
//     SpawnParticle  the puff of a purchase
//     Hand           the optional slap hand (removed unless the promo hand is on)
#include <memory>
#include <string>
#include <vector>

#include "content/look/build.h"
#include "content/look/palette.h"
#include "content/look/particle_presets.h"
#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/board/EnergyWievScript.h"
#include "game/board/Generator.h"
#include "game/board/HandAnim.h"
#include "game/board/HandScript.h"
#include "game/board/MergedObj.h"
#include "game/energy/ChargingSphere.h"

namespace content {
namespace {

using engine::Color;
using engine::Quat;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
using look::Part;
namespace meshes = engine::meshes;

// ---- Measures of the figure (before the level's scale; feet at y = 0) ----------------------------
constexpr float kHipY = 0.42f;
constexpr float kShoulderY = 0.98f;
constexpr float kHeadY = 1.28f;
constexpr float kTopY = 1.56f;  // top of the head
// The camera looks down at the board at this pitch; flat things that should face it tilt by it.
constexpr float kFacePitch = 54.0f;
// The income popup: a bright gold that reads over grass and over other athletes.
constexpr Color kPopupColor = Color::Hex(0xfff35c);

// ---- Meshes (one per level, made once) ---------------------------------------------------------------
std::shared_ptr<const engine::Mesh> BodyMesh(int level) {
    return look::Cached("athlete_body_" + std::to_string(level), [level] {
        const Color c = look::AthleteColor(level);
        // The head a shade lighter than the body, so the face stands out but keeps the colour.
        const Color light{std::min(1.0f, c.r * 0.9f + 0.1f), std::min(1.0f, c.g * 0.9f + 0.1f),
                          std::min(1.0f, c.b * 0.9f + 0.1f), 1};
        const Color trim = level == 6 ? look::kGold : look::kBand;
        engine::MeshBuilder b;
        auto add = [&](const std::shared_ptr<const engine::Mesh>& m, Vec3 at, Color col, Quat r = {}, Vec3 s = {1, 1, 1}) {
            b.Add(*m, engine::Mat4::TRS(at, r, s), col);
        };
        add(meshes::Capsule(0.27f, 0.74f, 20, 6), {0, 0.72f, 0}, c);
        // Shorts: a darker band round the hips.
        add(meshes::Cylinder(0.285f, 0.16f, 20), {0, 0.5f, 0}, {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1});
        add(meshes::Sphere(0.25f, 20, 14), {0, kHeadY, 0}, light);
        add(meshes::Torus(0.225f, 0.045f, 24, 8), {0, kHeadY + 0.1f, 0}, trim);
        // Eyes and a smile, on the side the camera sees.
        add(meshes::Sphere(0.045f, 10, 8), {-0.09f, kHeadY + 0.03f, -0.225f}, look::kEyes);
        add(meshes::Sphere(0.045f, 10, 8), {0.09f, kHeadY + 0.03f, -0.225f}, look::kEyes);
        add(meshes::Torus(0.06f, 0.014f, 12, 6), {0, kHeadY - 0.08f, -0.225f}, look::kEyes,
            Quat::Euler(90, 0, 0), {1, 1, 0.5f});
        // A number on the chest and, at the top level, a gold belt and crown.
        add(meshes::Cylinder(0.11f, 0.02f, 16), {0, 0.82f, -0.265f}, trim, Quat::Euler(90, 0, 0));
        if (level == 6) {
            add(meshes::Torus(0.285f, 0.04f, 24, 8), {0, 0.6f, 0}, look::kGold);
            for (int i = 0; i < 5; ++i) {
                float a = float(i) / 5.0f * 2.0f * engine::kPi;
                add(meshes::Cone(0.05f, 0.14f, 8), {0.19f * std::sin(a), kHeadY + 0.2f, 0.19f * std::cos(a)}, look::kGold);
            }
        }
        return b.Build();
    });
}

// One arm and one leg for every level: the limb (submesh 0) and the hand or trainer
// (submesh 1) take their colours from the materials, so the limbs of all athletes on the
// board draw together, two instanced calls each.
std::shared_ptr<const engine::Mesh> LimbMesh(bool arm) {
    return look::Cached(arm ? "athlete_arm" : "athlete_leg", [arm] {
        engine::MeshBuilder b;
        if (arm) {
            b.Add(*meshes::Capsule(0.085f, 0.44f, 12, 4), engine::Mat4::TRS({0, -0.19f, 0}, {}, {1, 1, 1}), 0);
            b.Add(*meshes::Sphere(0.09f, 12, 8), engine::Mat4::TRS({0, -0.42f, 0}, {}, {1, 1, 1}), 1);
        } else {
            b.Add(*meshes::Capsule(0.1f, 0.36f, 12, 4), engine::Mat4::TRS({0, -0.17f, 0}, {}, {1, 1, 1}), 0);
            // A trainer, toes towards the camera.
            b.Add(*meshes::RoundedBox({0.16f, 0.1f, 0.24f}, 0.04f), engine::Mat4::TRS({0, -0.37f, -0.04f}, {}, {1, 1, 1}), 1);
        }
        return b.Build();
    });
}

// The limb's colours at a level: sleeve and hand (gold at the top level), or shorts-dark
// leg and white trainer.
std::vector<engine::Material> LimbMaterials(int level, bool arm) {
    const Color c = look::AthleteColor(level);
    if (arm) return {look::Lit(c), look::Lit(level == 6 ? look::kGold : look::kBand)};
    return {look::Lit({c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1}), look::Lit(look::kBand)};
}

// ---- Animations (shared by every athlete) -----------------------------------------------------------------
std::shared_ptr<const engine::AnimClip> RunClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimClip>(0.5f);
        c->Position("Scaler/Model", {{0, {0, 0, 0}}, {0.125f, {0, 0.06f, 0}}, {0.25f, {0, 0, 0}}, {0.375f, {0, 0.06f, 0}}, {0.5f, {0, 0, 0}}});
        c->Rotation("Scaler/Model/LegL", {{0, {32, 0, 0}}, {0.25f, {-32, 0, 0}}, {0.5f, {32, 0, 0}}});
        c->Rotation("Scaler/Model/LegR", {{0, {-32, 0, 0}}, {0.25f, {32, 0, 0}}, {0.5f, {-32, 0, 0}}});
        c->Rotation("Scaler/Model/ArmL", {{0, {-38, 0, -10}}, {0.25f, {38, 0, -10}}, {0.5f, {-38, 0, -10}}});
        c->Rotation("Scaler/Model/ArmR", {{0, {38, 0, 10}}, {0.25f, {-38, 0, 10}}, {0.5f, {38, 0, 10}}});
        return c;
    }();
    return clip;
}

std::shared_ptr<const engine::AnimClip> PopClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimClip>(0.45f);
        c->Scale("Scaler/Model", {{0, {0.2f, 0.2f, 0.2f}}, {0.18f, {1.28f, 1.28f, 1.28f}}, {0.3f, {0.9f, 0.9f, 0.9f}}, {0.45f, {1, 1, 1}}});
        c->Position("Scaler/Model", {{0, {0, 0.4f, 0}}, {0.18f, {0, 0.1f, 0}}, {0.45f, {0, 0, 0}}});
        return c;
    }();
    return clip;
}

std::shared_ptr<const engine::AnimClip> SlapClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimClip>(0.45f);
        c->Rotation("Scaler/Model", {{0, {0, 0, 0}}, {0.08f, {0, 0, 18}}, {0.2f, {0, 0, -12}}, {0.32f, {0, 0, 6}}, {0.45f, {0, 0, 0}}});
        c->Scale("Scaler/Model", {{0, {1, 1, 1}}, {0.08f, {1.12f, 0.88f, 1.12f}}, {0.2f, {0.95f, 1.06f, 0.95f}}, {0.45f, {1, 1, 1}}});
        return c;
    }();
    return clip;
}

// Running on the seat, the "isMerged" pop that ends with SpawnAnimEnd, and for level 3 the
// reaction to the slap hand.
std::shared_ptr<const engine::AnimGraph> AthleteGraph(bool withSlap) {
    auto make = [](bool slap) {
        auto g = std::make_shared<engine::AnimGraph>();
        // The running loop also says the athlete is not spawning: a clone that went back to
        // its pool in the middle of its pop comes out of it free to be dragged.
        g->AddState("Run", RunClip(), true).Event(0, "SpawnAnimEnd");
        g->AddState("Pop", PopClip()).Event(0.45f, "SpawnAnimEnd");
        g->AddAnyTransition("Pop").Trigger("isMerged").AllowSelf();
        g->AddTransition("Pop", "Run").AtClipEnd();
        if (slap) {
            g->AddState("Slap", SlapClip());
            g->AddTransition("Run", "Slap").Trigger("Slap");
            g->AddTransition("Slap", "Run").AtClipEnd();
        }
        g->SetEntry("Run");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    };
    static const auto plain = make(false), slap = make(true);
    return withSlap ? slap : plain;
}

// The popup: rises, swells a little and fades, then hides itself (AnimEnd).
std::shared_ptr<const engine::AnimGraph> PopupGraph() {
    static const auto graph = [] {
        auto clip = std::make_shared<engine::AnimClip>(0.9f);
        clip->Position("Text", {{0, {0, 0, 0}}, {0.9f, {0, 0.75f, 0}}});
        clip->Scale("Text", {{0, {0.6f, 0.6f, 0.6f}}, {0.15f, {1.15f, 1.15f, 1.15f}}, {0.3f, {1, 1, 1}}});
        clip->Tint("Text", {{0, kPopupColor}, {0.5f, kPopupColor}, {0.9f, kPopupColor.WithAlpha(0)}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Show", clip).Event(0.9f, "AnimEnd");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// The slap hand swings in, plays its particle at the hit and goes.
std::shared_ptr<const engine::AnimGraph> HandGraph() {
    static const auto graph = [] {
        auto clip = std::make_shared<engine::AnimClip>(0.5f);
        clip->Position("", {{0, {0.9f, 1.3f, -0.3f}}, {0.18f, {0.35f, 1.1f, -0.35f}}, {0.5f, {0.9f, 1.4f, -0.3f}}});
        clip->Rotation("", {{0, {0, 0, 40}}, {0.18f, {0, 0, -10}}, {0.5f, {0, 0, 30}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Slap", clip).Event(0.18f, "ParticlePlay").Event(0.5f, "AnimEnd");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// ---- Pieces ---------------------------------------------------------------------------------------------------
void Limb(Scene& s, SceneObject& model, const char* name, int level, bool arm, Vec3 pivot, Vec3 euler) {
    SceneObject& limb = look::Empty(s, model, name, pivot, euler);
    limb.Add<engine::MeshRenderer>(LimbMesh(arm), look::Lit(Color::White())).materials = LimbMaterials(level, arm);
}

void Badge(Scene& s, SceneObject& root, int level, float height) {
    SceneObject& badge = look::Empty(s, root, "Badge", {0, height, 0}, {kFacePitch, 0, 0});
    auto& rim = badge.Add<engine::SpriteRenderer>();
    rim.shape = engine::SpriteShape::Circle;
    rim.size = {0.5f, 0.5f};
    rim.color = level == 6 ? look::kGold : Color::White();
    SceneObject& disc = look::Empty(s, badge, "Disc", {0, 0, -0.005f});
    auto& fill = disc.Add<engine::SpriteRenderer>();
    fill.shape = engine::SpriteShape::Circle;
    fill.size = {0.42f, 0.42f};
    fill.color = look::BadgeColor(level);
    fill.order = 1;
    SceneObject& num = look::Empty(s, badge, "Level", {0, -0.01f, -0.012f});
    auto& label = num.Add<engine::TextLabel>(std::to_string(level));
    label.size = 0.32f;
    label.outline = 0;
    label.billboard = false;
}

engine::ParticleEmitter& Puff(Scene& s, SceneObject& root, Color colour) {
    SceneObject& o = look::Empty(s, root, "SpawnParticle", {0, 0.2f, 0});
    auto& e = o.Add<engine::ParticleEmitter>(32);
    const Color lighter{std::min(1.0f, colour.r + 0.3f), std::min(1.0f, colour.g + 0.3f), std::min(1.0f, colour.b + 0.3f), 1};
    e.Use(look::Tinted(look::kAthleteArrives, lighter));
    return e;
}

SceneObject& Popup(Scene& s, SceneObject& root, float height) {
    SceneObject& popup = look::Empty(s, root, "EnergyWiev", {0, height, 0});
    popup.Add<EnergyWievScript>();
    SceneObject& textObj = look::Empty(s, popup, "Text");
    auto& text = textObj.Add<engine::TextLabel>("+10");
    text.size = 0.42f;
    text.color = kPopupColor;
    text.outline = 0.1f;
    popup.Add<engine::AnimController>().SetGraph(PopupGraph());
    popup.SetActive(false);
    return popup;
}

void SlapHand(Scene& s, SceneObject& root) {
    SceneObject& hand = look::Empty(s, root, "Hand");
    auto& script = hand.Add<HandScript>();
    SceneObject& animObj = look::Empty(s, hand, "HandAnim", {0.9f, 1.3f, -0.3f});
    auto& anim = animObj.Add<HandAnim>();
    // One hand mesh for every athlete: pools clone many athletes at each level load.
    auto mesh = look::Cached("athlete_slap_hand", [] {
        engine::MeshBuilder b;
        const Color skin = Color::Hex(0xffd7b5);
        b.Add(*meshes::RoundedBox({0.28f, 0.32f, 0.1f}, 0.05f), engine::Mat4::TRS({0, 0, 0}, {}, {1, 1, 1}), skin);
        for (int i = 0; i < 4; ++i)
            b.Add(*meshes::Capsule(0.035f, 0.18f, 8, 3), engine::Mat4::TRS({-0.1f + 0.066f * float(i), 0.22f, 0}, {}, {1, 1, 1}), skin);
        b.Add(*meshes::Capsule(0.04f, 0.16f, 8, 3), engine::Mat4::TRS({-0.17f, 0.02f, 0}, Quat::Euler(0, 0, 50), {1, 1, 1}), skin);
        return b.Build();
    });
    animObj.Add<engine::MeshRenderer>(std::move(mesh), look::Lit(Color::White()));
    SceneObject& fx = look::Empty(s, animObj, "SlapParticle");
    auto& stars = fx.Add<engine::ParticleEmitter>(24);
    stars.Use(look::kSlapStars);
    anim.particle = &stars;
    anim.handScript = &script;
    script.anim = &animObj;
    animObj.Add<engine::AnimController>().SetGraph(HandGraph());
}

SceneObject& BuildAthlete(Scene& s, SceneObject* parent, int level) {
    const float scale = AthleteScale(level);
    const Color colour = look::AthleteColor(level);
    SceneObject& root = s.CreateObject("Athlete " + std::to_string(level), parent);

    SceneObject& scaler = look::Empty(s, root, "Scaler");
    scaler.node().SetLocalScale({scale, scale, scale});
    SceneObject& model = look::Empty(s, scaler, "Model");
    auto& body = look::Part(s, model, "Body", BodyMesh(level), look::Lit(Color::White()));
    look::Shadowed(body, 0.42f * scale);
    Limb(s, model, "ArmL", level, true, {-0.33f, kShoulderY, 0}, {0, 0, -10});
    Limb(s, model, "ArmR", level, true, {0.33f, kShoulderY, 0}, {0, 0, 10});
    Limb(s, model, "LegL", level, false, {-0.13f, kHipY, 0}, {});
    Limb(s, model, "LegR", level, false, {0.13f, kHipY, 0}, {});

    const float badgeY = kTopY * scale + 0.5f;
    Badge(s, root, level, badgeY);

    auto& athlete = root.Add<MergedObj>();
    athlete.WalkerLevel = level;
    auto& gen = root.Add<Generator>();
    gen.GeneratorType = AthleteGeneratorType(level);
    gen.EnergyWiev = &Popup(s, root, badgeY + 0.35f);
    athlete.SpawnParticle = &Puff(s, root, colour);
    SlapHand(s, root);

    auto& trigger = root.Add<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.center = kAthleteTriggerCenter;
    trigger.radius = kAthleteTriggerRadius;
    root.Add<engine::Body>();
    auto& anim = root.Add<engine::AnimController>();
    anim.SetGraph(AthleteGraph(level == 3));
    athlete.anim = &anim;
    return root;
}

// ---- Pulses and wires -------------------------------------------------------------------------------------------
SceneObject& BuildSphere(Scene& s, SceneObject* parent) {
    SceneObject& root = s.CreateObject("EnergySphere", parent);
    root.Add<ChargingSphere>();
    // A unit sphere made small by its node: the halo of a glowing mesh follows the node's size.
    root.node().SetLocalScale({0.3f, 0.3f, 0.3f});
    auto& r = root.Add<engine::MeshRenderer>(meshes::Sphere(0.5f, 16, 12), look::Glow(look::kPulse, look::kPulseGlow.WithAlpha(0.9f)));
    r.glow = true;
    return root;
}

SceneObject& BuildWireSegment(Scene& s, SceneObject* parent) {
    // Two units long along its up axis and one across: the wire scales it onto its segment.
    SceneObject& root = s.CreateObject("WireSegment", parent);
    root.Add<engine::MeshRenderer>(meshes::Cylinder(0.5f, 2.0f, 12), look::Lit(look::kWire));
    return root;
}

const bool registered = [] {
    for (int level = 1; level <= kAthleteLevels; ++level)
        engine::Templates::Register(AthleteTemplate(level), [level](Scene& s, SceneObject* parent) -> SceneObject& {
            return BuildAthlete(s, parent, level);
        });
    engine::Templates::Register(kEnergySphere, BuildSphere);
    engine::Templates::Register(kWireSegment, BuildWireSegment);
    return true;
}();

}  // namespace
}  // namespace content
