// The athletes ("athlete_1" ... "athlete_6"), the energy pulse ("energy_sphere") and the
// wire segment ("wire_segment").
//
// An athlete is a chunky figure from primitives: capsule body, round head whose face looks up
// at the camera, short limbs on their own pivots so that they can run. One colour per level,
// a little larger per level, and one thing to wear per level (sweatband, cap, medal, cape,
// spiky hair, crown), so a level reads by shape as well as by hue; a round badge with the
// level number beside the head. The figure faces the camera (-z).
//
//   athlete_N        MergedObj, Generator, trigger collider, Body, AnimController
//     Scaler         the size of the level (never animated)
//       Model        popped by "isMerged", bobbing while running
//         Body, ArmL, ArmR, LegL, LegR
//     Badge          disc + number, lifted with the figure while carried (CarryLift)
//     EnergyWiev     the "+10" popup (hidden between charge ticks)
//     SpawnParticle  the puff of a purchase
//     Hand           the optional slap hand (removed unless the promo hand is on)
#include <memory>
#include <string>
#include <vector>

#include "content/builder_names.h"
#include "content/look/CarryLift.h"
#include "content/look/PopupStagger.h"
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
#include "game/board/ChargingSphere.h"
#include "game/board/EnergyWievScript.h"
#include "game/board/Generator.h"
#include "game/board/HandAnim.h"
#include "game/board/HandScript.h"
#include "game/board/MergedObj.h"

namespace content {
namespace {

using look::Part;

// ---- Measures of the figure (before the level's scale; feet at y = 0) ----------------------------
constexpr float kHipY = 0.42f;
constexpr float kShoulderY = 0.98f;
constexpr float kHeadY = 1.28f;
constexpr float kTopY = 1.56f;  // top of the head
// The camera looks down at the board at this pitch; flat things that should face it tilt by it.
constexpr float kFacePitch = 54.0f;
// The popups of one tick start in up to six steps of 45 ms, chosen by the seat.
constexpr int kPopupLeadIns = 6;
constexpr float kPopupLeadIn = 0.045f;

// ---- Meshes (one per level, made once) ---------------------------------------------------------------
// The head looks up at the camera, which looks down on the board: everything on it (face
// and headwear) is tilted back by this much about the head's centre.
const Quat kHeadTilt = Quat::AxisAngle({1, 0, 0}, 34.0f * engine::kDeg2Rad);

// Adds `m` placed on the upright head (offset from the head's centre) and then tilted with it.
void OnHeadAdd(engine::MeshBuilder& b, const std::shared_ptr<const engine::Mesh>& m, Vec3 offset, Color col,
               Quat r = {}, Vec3 s = {1, 1, 1}) {
    const Vec3 at = kHeadTilt.Rotate(offset);
    b.Add(*m, engine::Mat4::TRS({at.x, kHeadY + at.y, at.z}, kHeadTilt * r, s), col);
}

// A point on the head's surface in the direction `d` (unit length), from the head's centre.
Vec3 OnHead(Vec3 d, float out = 0) { return d * (0.25f + out); }

// Adds `m` on the body at `at` (the figure's own frame).
void OnBodyAdd(engine::MeshBuilder& b, const std::shared_ptr<const engine::Mesh>& m, Vec3 at, Color col, Quat r = {},
               Vec3 s = {1, 1, 1}) {
    b.Add(*m, engine::Mat4::TRS(at, r, s), col);
}

void Band(engine::MeshBuilder& b, Color col) { OnHeadAdd(b, meshes::Torus(0.235f, 0.05f, 24, 8), {0, 0.12f, 0}, col); }

// A V of ribbon from the shoulders to a gold disc tilted up at the camera.
void Medal(engine::MeshBuilder& b, Color ribbon) {
    OnBodyAdd(b, meshes::RoundedBox({0.07f, 0.32f, 0.03f}, 0.012f), {-0.09f, 0.92f, -0.262f}, ribbon, Quat::Euler(-8, 0, -24));
    OnBodyAdd(b, meshes::RoundedBox({0.07f, 0.32f, 0.03f}, 0.012f), {0.09f, 0.92f, -0.262f}, ribbon, Quat::Euler(-8, 0, 24));
    OnBodyAdd(b, meshes::Cylinder(0.13f, 0.04f, 20), {0, 0.76f, -0.29f}, look::kGold, Quat::Euler(-60, 0, 0));
    OnBodyAdd(b, meshes::Cylinder(0.075f, 0.05f, 5), {0, 0.765f, -0.297f}, look::kMedalFace, Quat::Euler(-60, 0, 0));
}

// Hung from the shoulders and flaring out behind, wider than the body so it shows round it
// from above.
void Cape(engine::MeshBuilder& b, Color col, Color hem) {
    OnBodyAdd(b, meshes::RoundedBox({0.9f, 0.95f, 0.05f}, 0.03f), {0, 0.64f, 0.52f}, col, Quat::Euler(-42, 0, 0));
    OnBodyAdd(b, meshes::RoundedBox({0.92f, 0.07f, 0.07f}, 0.02f), {0, 0.3f, 0.83f}, hem, Quat::Euler(-42, 0, 0));
    OnBodyAdd(b, meshes::Torus(0.25f, 0.045f, 20, 6), {0, 1.04f, 0.02f}, hem, {}, {1.1f, 1, 1});
}

// The crown of the cap over the top of the head, its peak (in the body's deep shade) turned
// to the back.
void BackwardsCap(engine::MeshBuilder& b, Color deep) {
    OnHeadAdd(b, meshes::Sphere(0.27f, 20, 12), {0, 0.16f, 0.01f}, look::kCap, {}, {1, 0.52f, 1});
    OnHeadAdd(b, meshes::Cylinder(0.17f, 0.03f, 18), {0, 0.1f, 0.27f}, deep, Quat::Euler(-10, 0, 0), {1, 1, 1.25f});
    OnHeadAdd(b, meshes::Sphere(0.035f, 8, 6), {0, 0.3f, 0.01f}, deep);
}

// A tuft of dark spikes standing out of the top of the head.
void SpikyHair(engine::MeshBuilder& b) {
    for (int i = 0; i < 7; ++i) {
        const float a = float(i) / 7.0f * 2.0f * engine::kPi;
        const float x = 0.13f * std::sin(a), z = 0.13f * std::cos(a);
        OnHeadAdd(b, meshes::Cone(0.075f, 0.2f, 10), {x, 0.2f, z}, look::kSpikyHair, Quat::Euler(z * 220, 0, -x * 220));
    }
    OnHeadAdd(b, meshes::Cone(0.085f, 0.26f, 10), {0, 0.22f, 0}, look::kSpikyHair);
}

// A royal cape, a gold belt, and the crown: a gold ring with points and a red gem at the front.
void Crown(engine::MeshBuilder& b) {
    Cape(b, look::kRoyalCape, look::kGold);
    OnBodyAdd(b, meshes::Torus(0.285f, 0.045f, 24, 8), {0, 0.6f, 0}, look::kGold);
    OnHeadAdd(b, meshes::Cylinder(0.2f, 0.09f, 20), {0, 0.24f, 0}, look::kGold);
    for (int i = 0; i < 6; ++i) {
        float a = float(i) / 6.0f * 2.0f * engine::kPi;
        OnHeadAdd(b, meshes::Cone(0.055f, 0.16f, 8), {0.18f * std::sin(a), 0.36f, 0.18f * std::cos(a)}, look::kGold);
        OnHeadAdd(b, meshes::Sphere(0.03f, 8, 6), {0.18f * std::sin(a), 0.45f, 0.18f * std::cos(a)}, look::kCrownPearl);
    }
    OnHeadAdd(b, meshes::Sphere(0.045f, 10, 8), {0, 0.24f, -0.205f}, look::kCrownGem);
}

// What sets each level apart by shape, not only by colour (look::kAthleteLooks says which level
// wears what): a sweatband, a cap worn backwards, a gold medal, a cape, spiky hair, or a crown
// with a gold belt and a royal cape.
void Accessories(engine::MeshBuilder& b, look::Wear wear, Color c) {
    using look::Wear;
    switch (wear) {
        case Wear::Sweatband: Band(b, look::kBand); break;
        case Wear::BackwardsCap: BackwardsCap(b, {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1}); break;
        case Wear::Medal:
            Band(b, look::kBand);
            Medal(b, look::kMedalRibbon);
            break;
        case Wear::Cape:
            Band(b, look::kBand);
            Cape(b, look::kCape, look::kCapeHem);
            break;
        case Wear::SpikyHair:
            Band(b, look::kBand);
            SpikyHair(b);
            break;
        case Wear::Crown: Crown(b); break;
    }
    // A number disc on the chest, where no medal or belt hangs.
    if (wear != Wear::Medal && wear != Wear::Crown)
        OnBodyAdd(b, meshes::Cylinder(0.11f, 0.02f, 16), {0, 0.82f, -0.265f}, look::kBand, Quat::Euler(90, 0, 0));
}

std::shared_ptr<const engine::Mesh> BodyMesh(int level) {
    return look::Cached("athlete_body_" + std::to_string(level), [level] {
        const Color c = look::AthleteColor(level);
        // The head a shade lighter than the body, so the face stands out but keeps the colour.
        const Color light{std::min(1.0f, c.r * 0.9f + 0.1f), std::min(1.0f, c.g * 0.9f + 0.1f),
                          std::min(1.0f, c.b * 0.9f + 0.1f), 1};
        engine::MeshBuilder b;
        auto add = [&](const std::shared_ptr<const engine::Mesh>& m, Vec3 at, Color col, Quat r = {}, Vec3 s = {1, 1, 1}) {
            b.Add(*m, engine::Mat4::TRS(at, r, s), col);
        };
        add(meshes::Capsule(0.27f, 0.74f, 20, 6), {0, 0.72f, 0}, c);
        // Shorts: a darker band round the hips.
        add(meshes::Cylinder(0.285f, 0.16f, 20), {0, 0.5f, 0}, {c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1});
        add(meshes::Sphere(0.25f, 20, 14), {0, kHeadY, 0}, light);
        // The face sits on the upper front of the head, turned up towards the camera that looks
        // down on the board: big white eyes with dark pupils, rosy cheeks and a wide smile.
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 eye = Vec3{0.36f * side, 0.2f, -0.91f}.Normalized();
            OnHeadAdd(b, meshes::Sphere(0.075f, 12, 10), OnHead(eye, -0.035f), Color::White(), {}, {1, 1.2f, 0.6f});
            OnHeadAdd(b, meshes::Sphere(0.045f, 10, 8), OnHead(eye, 0.0f), look::kEyes, {}, {1, 1.2f, 0.6f});
            OnHeadAdd(b, meshes::Sphere(0.015f, 6, 4), OnHead(Vec3{0.32f * side, 0.26f, -0.91f}.Normalized(), 0.022f), Color::White());
            OnHeadAdd(b, meshes::Sphere(0.05f, 10, 8), OnHead(Vec3{0.6f * side, -0.1f, -0.79f}.Normalized(), -0.02f),
                      look::kCheek, {}, {1, 0.7f, 0.5f});
        }
        // An open, happy mouth: a dark half-moon with a pink tongue.
        OnHeadAdd(b, meshes::Sphere(0.07f, 14, 8), OnHead(Vec3{0, -0.14f, -0.99f}.Normalized(), -0.035f), look::kEyes, {},
                  {1.2f, 0.6f, 0.5f});
        OnHeadAdd(b, meshes::Sphere(0.04f, 10, 6), OnHead(Vec3{0, -0.2f, -0.98f}.Normalized(), -0.02f), look::kTongue,
                  {}, {1.1f, 0.5f, 0.5f});
        Accessories(b, look::AthleteLookOf(level).wear, c);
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
    if (arm) return {look::Lit(c), look::Lit(level == kAthleteLevels ? look::kGold : look::kBand)};
    return {look::Lit({c.r * 0.55f, c.g * 0.55f, c.b * 0.55f, 1}), look::Lit(look::kBand)};
}

// ---- Animations (shared by every athlete) -----------------------------------------------------------------
// The figure's clips are look-only: its collider and its seat are on the root, which none moves.
std::shared_ptr<const engine::AnimClip> RunClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimClip>(0.5f);
        c->lookOnly = true;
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
        c->lookOnly = true;
        c->Scale("Scaler/Model", {{0, {0.2f, 0.2f, 0.2f}}, {0.18f, {1.28f, 1.28f, 1.28f}}, {0.3f, {0.9f, 0.9f, 0.9f}}, {0.45f, {1, 1, 1}}});
        c->Position("Scaler/Model", {{0, {0, 0.4f, 0}}, {0.18f, {0, 0.1f, 0}}, {0.45f, {0, 0, 0}}});
        // The level-up flash: a warm halo swells behind the new athlete and fades.
        c->Tint("LevelUpGlow", {{0, look::kLevelUpGlow.WithAlpha(0)}, {0.08f, look::kLevelUpGlow.WithAlpha(0.75f)}, {0.45f, look::kLevelUpGlow.WithAlpha(0)}});
        c->Scale("LevelUpGlow", {{0, {0.5f, 0.5f, 0.5f}}, {0.2f, {1.15f, 1.15f, 1.15f}}, {0.45f, {1.35f, 1.35f, 1.35f}}});
        return c;
    }();
    return clip;
}

std::shared_ptr<const engine::AnimClip> SlapClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimClip>(0.45f);
        c->lookOnly = true;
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

// The popup: after its lead-in it pops up, rises a little, and fades, then hides itself
// (AnimEnd). One state per lead-in, so that a row of athletes paid on one tick answers as a
// ripple rather than all in one frame; the whole stays within 0.9 s, shorter than the
// quickest charge interval.
std::shared_ptr<const engine::AnimGraph> PopupGraph() {
    static const auto graph = [] {
        auto g = std::make_shared<engine::AnimGraph>();
        for (int k = 0; k < kPopupLeadIns; ++k) {
            const float d = kPopupLeadIn * float(k);
            const float end = 0.9f;
            auto clip = std::make_shared<engine::AnimClip>(end);
            clip->lookOnly = true;
            clip->Position("Text", {{0, {0, 0, 0}}, {d, {0, 0, 0}}, {end, {0, kPopupRise, 0}}});
            clip->Scale("Text", {{0, {0, 0, 0}}, {d, {0.5f, 0.5f, 0.5f}}, {d + 0.12f, {1.2f, 1.2f, 1.2f}}, {d + 0.24f, {1, 1, 1}}});
            clip->Tint("Text", {{0, look::kPopupColor}, {end - 0.3f, look::kPopupColor}, {end, look::kPopupColor.WithAlpha(0)}});
            g->AddState("Show" + std::to_string(k), clip).Event(end, "AnimEnd");
        }
        g->SetEntry("Show0");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// The slap hand swings in, plays its particle at the hit and goes.
std::shared_ptr<const engine::AnimGraph> HandGraph() {
    static const auto graph = [] {
        auto clip = std::make_shared<engine::AnimClip>(0.5f);
        clip->lookOnly = true;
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

SceneObject& Badge(Scene& s, SceneObject& root, int level, Vec3 at) {
    SceneObject& badge = look::Empty(s, root, "Badge", at, {kFacePitch, 0, 0});
    auto& rim = badge.Add<engine::SpriteRenderer>();
    rim.shape = engine::SpriteShape::Circle;
    rim.size = {0.44f, 0.44f};
    rim.color = level == kAthleteLevels ? look::kGold : Color::White();
    SceneObject& disc = look::Empty(s, badge, "Disc", {0, 0, -0.005f});
    auto& fill = disc.Add<engine::SpriteRenderer>();
    fill.shape = engine::SpriteShape::Circle;
    fill.size = {0.37f, 0.37f};
    fill.color = look::BadgeColor(level);
    fill.order = 1;
    SceneObject& num = look::Empty(s, badge, "Level", {0, -0.01f, -0.012f});
    auto& label = num.Add<engine::TextLabel>(std::to_string(level));
    label.size = 0.28f;
    label.outline = 0;
    label.billboard = false;
    return badge;
}

// Behind the figure, facing the camera, unseen until a pop lights it.
void LevelUpGlow(Scene& s, SceneObject& root, float scale) {
    SceneObject& o = look::Empty(s, root, "LevelUpGlow", {0, 0.85f * scale, 0.3f}, {kFacePitch, 0, 0});
    auto& halo = o.Add<engine::SpriteRenderer>();
    halo.shape = engine::SpriteShape::Circle;
    halo.size = {1.7f * scale, 1.7f * scale};
    halo.color = look::kLevelUpGlow.WithAlpha(0);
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
    text.size = 0.5f;
    text.color = look::kPopupColor;
    text.outlineColor = look::kPopupOutline;
    text.outline = 0.16f;
    popup.Add<engine::AnimController>().SetGraph(PopupGraph());
    auto& stagger = popup.Add<PopupStagger>();
    stagger.states = kPopupLeadIns;
    // Across a seat and a little less, so the "+" of one popup never meets its neighbour's
    // digits (the popup's bounce grows it by a fifth at its peak).
    stagger.maxWidth = kSeatSpacing * 0.75f;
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
        const Color skin = look::kSkin;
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

    // The badge rides at the shoulder of the head, not over it: above the head it stood on
    // the machine's console and, from the camera's height, on the row behind.
    const Vec3 badgeAt{0.46f * scale, (kHeadY + 0.12f) * scale, -0.12f};
    SceneObject& badge = Badge(s, root, level, badgeAt);
    LevelUpGlow(s, root, scale);

    auto& athlete = root.Add<MergedObj>();
    athlete.WalkerLevel = level;
    auto& gen = root.Add<Generator>();
    gen.GeneratorType = AthleteGeneratorType(level);
    gen.EnergyWiev = &Popup(s, root, kTopY * scale + 0.2f);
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

    auto& lift = root.Add<CarryLift>();
    lift.athlete = &athlete;
    lift.figure = &scaler;
    lift.badge = &badge;
    lift.rest = scale;
    lift.badgeY = badgeAt.y;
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
