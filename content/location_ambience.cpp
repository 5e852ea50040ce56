// What makes a location feel alive beyond the board: the station's charging cable and its
// exit gate, a string of lights over the plaza, a lawn sprinkler, a line-marking trolley on
// the track, and the spinning and breathing details of the pillar and the signs.
//
//   Charger
//     StationCable        Rope from the pillar to the car's socket; CablePlug on its last point
//     ExitGate            BoomGate: post and Boom, swung up by cars reaching GateTrigger
//     GateTrigger         the trigger zone the leaving cars drive through
//   Festoon               Rope between two poles, with bulbs on its points
//   Sprinkler             BarrierRotateTransition spinning its head
//   MarkingCart           BarrierMoveTransition up and down the track's left lane
#include <iterator>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "content/location_parts.h"
#include "content/look/BoomGate.h"
#include "content/look/CablePlug.h"
#include "content/look/RopeLine.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "game/ambient/BarrierMoveTransition.h"
#include "game/ambient/BarrierRotateTransition.h"
#include "game/ambient/PulseAnim.h"
#include "game/ambient/Rotator.h"
#include "game/charging/Charger.h"
#include "game/energy/Point.h"
#include "game/energy/Rope.h"

namespace content {
namespace {

// A rope of `count` points under `parent`, laid out as a sagging curve from `from` to `to`
// (world positions) so that it starts near its rest shape; the end points are pinned.
Rope& BuildRope(Scene& s, SceneObject& parent, std::string name, Vec3 from, Vec3 to, int count, float sag,
                float width, Color colour) {
    SceneObject& obj = look::Empty(s, parent, std::move(name));
    auto& rope = obj.Add<Rope>();
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(count - 1);
        SceneObject& p = s.CreateObject("Point " + std::to_string(i), &obj);
        p.node().SetPosition(engine::Lerp(from, to, t) - Vec3(0, sag * 4 * t * (1 - t), 0));
        auto& point = p.Add<Point>();
        point.locked = i == 0 || i == count - 1;
        rope.points.push_back(&point);
    }
    auto& line = obj.Add<engine::LineRenderer>();
    line.width = width;
    line.color = colour;
    auto& draw = obj.Add<RopeLine>();
    draw.rope = &rope;
    draw.line = &line;
    return rope;
}

// From the pillar's side to the car's socket, long enough to hang in a loop while the plug
// rests in its holster.
void BuildStationCable(Scene& s, SceneObject& station, Charger& charger) {
    SceneObject& pillar = *station.FindChild("Pillar");
    SceneObject& anchor = look::Empty(s, pillar, "Cable Anchor", {-0.5f, 1.2f, -0.5f});
    Part(s, anchor, "Collar", meshes::Cylinder(0.1f, 0.12f, 16), look::Lit(look::kFitting), {}, {90, 0, 0});
    SceneObject& holster = look::Empty(s, pillar, "Cable Holster", {-0.05f, 0.95f, -0.56f});
    Part(s, holster, "Cup", meshes::RoundedBox({0.2f, 0.22f, 0.1f}, 0.04f), look::Lit(look::kFitting), {0, 0, 0.04f});

    Rope& rope = BuildRope(s, station, "StationCable", anchor.node().Position(), holster.node().Position(), 12, 0.5f,
                           0.12f, look::kStationCable);
    rope.FixedLenght = true;
    rope.RopeLenght = 1.9f;
    rope.NumIteraion = 12;
    rope.Smooth = 0.06f;
    rope.GravityScale = {0, -9.81f, 0};

    SceneObject& plugObj = rope.points.back()->object();
    Part(s, plugObj, "Plug", meshes::RoundedBox({0.16f, 0.16f, 0.24f}, 0.05f), look::Glow(look::kStationBlue, look::kStationBlueGlow));
    auto& plug = plugObj.Add<CablePlug>();
    plug.charger = &charger;
    plug.holster = &holster;
    // On the car's nose, which faces the pillar.
    plug.socket = {0.95f, 0.55f, 0.3f};
}

// A striped boom on a post in front of the road where the cars leave; its trigger sits
// between the pad and the gate, where only a leaving car passes.
void BuildExitGate(Scene& s, SceneObject& station) {
    SceneObject& gate = look::Empty(s, station, "ExitGate", {3.25f, 0, -1.25f});
    look::Shadowed(Part(s, gate, "Post", meshes::RoundedBox({0.26f, 1.0f, 0.26f}, 0.06f), look::Lit(look::kStationWhite), {0, 0.5f, 0}), 0.25f);
    Part(s, gate, "Housing", meshes::RoundedBox({0.36f, 0.3f, 0.36f}, 0.08f), look::Lit(look::kGateRed), {0, 0.95f, 0});
    Part(s, gate, "Lamp", meshes::Sphere(0.08f, 12, 8), look::Glow(look::kGateLamp, look::kGateLampGlow), {0, 1.15f, 0});
    SceneObject& boom = look::Empty(s, gate, "Boom", {0, 0.92f, 0.2f});
    constexpr float kLength = 2.6f;
    Part(s, boom, "Arm", meshes::RoundedBox({0.1f, 0.12f, kLength}, 0.04f), look::Lit(Color::White()), {0, 0, kLength * 0.5f});
    for (int i = 0; i < 4; ++i)
        Part(s, boom, "Stripe", meshes::Box({0.11f, 0.13f, 0.3f}), look::Lit(look::kGateRed), {0, 0, 0.35f + 0.62f * float(i)});

    SceneObject& trigger = look::Empty(s, station, "GateTrigger", {1.45f, 0.6f, 0});
    auto& box = trigger.Add<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {1.2f, 1.2f, 2.6f};

    auto& boomGate = gate.Add<BoomGate>();
    boomGate.trigger = &trigger;
    boomGate.boom = &boom;
    // The boom points away from the camera across the road; lifting it turns +z up.
    boomGate.angle = -80.0f;
}

// Bulbs of four colours on a wire between two poles behind the plaza.
void BuildFestoon(Scene& s, SceneObject& level) {
    const Vec3 c = kChargerPosition;
    const Vec3 left{-3.5f, 0, c.z + 1.6f}, right{0.7f, 0, c.z + 1.8f};
    constexpr float kHeight = 2.0f;
    for (Vec3 at : {left, right}) {
        SceneObject& pole = look::Empty(s, level, "Festoon Pole", at);
        look::Shadowed(Part(s, pole, "Pole", meshes::Cylinder(0.06f, kHeight, 12), look::Lit(look::kMetalGrey), {0, kHeight * 0.5f, 0}), 0.15f);
        Part(s, pole, "Top", meshes::Sphere(0.09f, 12, 8), look::Lit(look::kMetalGrey), {0, kHeight, 0});
    }
    Rope& rope = BuildRope(s, level, "Festoon", left + Vec3(0, kHeight, 0), right + Vec3(0, kHeight, 0), 14, 0.4f, 0.04f,
                           look::kFitting);
    rope.LenghtRatio = 1.12f;
    rope.NumIteraion = 6;
    rope.Smooth = 0.1f;
    rope.GravityScale = {0, -9.81f, 0};
    for (size_t i = 1; i + 1 < rope.points.size(); ++i) {
        const Color bulb = look::kFestoonBulbs[i % std::size(look::kFestoonBulbs)];
        Part(s, rope.points[i]->object(), "Bulb", meshes::Sphere(0.075f, 12, 8), look::Glow(bulb, bulb * 0.8f), {0, -0.08f, 0});
    }
}

// A lawn sprinkler on the grass by the court, its head turning steadily.
void BuildSprinkler(Scene& s, SceneObject& level) {
    SceneObject& sprinkler = look::Empty(s, level, "Sprinkler", {-4.2f, 0, 10.0f});
    Part(s, sprinkler, "Base", meshes::Cylinder(0.22f, 0.06f, 20), look::Lit(look::kSprinklerBase), {0, 0.03f, 0});
    Part(s, sprinkler, "Stem", meshes::Cylinder(0.04f, 0.3f, 10), look::Lit(look::kChrome), {0, 0.2f, 0});
    SceneObject& head = look::Empty(s, sprinkler, "SprinklerHead", {0, 0.36f, 0});
    Part(s, head, "Hub", meshes::Sphere(0.07f, 12, 8), look::Lit(look::kSunny));
    for (float side : {-1.0f, 1.0f}) {
        Part(s, head, "Arm", meshes::RoundedBox({0.36f, 0.05f, 0.05f}, 0.02f), look::Lit(look::kChrome), {side * 0.2f, 0, 0});
        Part(s, head, "Nozzle", meshes::Sphere(0.045f, 10, 6), look::Glow(look::kSprinklerNozzle, look::kSprinklerNozzleGlow),
             {side * 0.38f, 0.02f, 0});
    }
    auto& spin = sprinkler.Add<Tallowin::BarrierTransitions::BarrierRotateTransition>();
    spin._transitionObject = &head;
    spin._speed = 4.0f;  // per physics step: 200 degrees a second
}

// A line-marking trolley that rolls up and down the left lane of the track, resting at
// each end.
void BuildMarkingCart(Scene& s, SceneObject& level) {
    constexpr float kLane = -3.97f;
    SceneObject& near = look::Empty(s, level, "Cart Stop Near", {kLane, 0, 0.5f});
    SceneObject& far = look::Empty(s, level, "Cart Stop Far", {kLane, 0, 6.5f});
    SceneObject& cart = look::Empty(s, level, "MarkingCart", near.node().LocalPosition());
    look::Shadowed(Part(s, cart, "Tank", meshes::RoundedBox({0.34f, 0.26f, 0.5f}, 0.06f), look::Lit(look::kCartTank), {0, 0.22f, 0}), 0.3f);
    Part(s, cart, "Handle", meshes::RoundedBox({0.3f, 0.05f, 0.05f}, 0.02f), look::Lit(look::kMetalGrey), {0, 0.5f, -0.34f});
    for (float side : {-0.12f, 0.12f})
        Part(s, cart, "Handle Bar", meshes::Box({0.03f, 0.3f, 0.03f}), look::Lit(look::kMetalGrey), {side, 0.38f, -0.3f}, {-30, 0, 0});
    for (float x : {-0.19f, 0.19f})
        for (float z : {-0.16f, 0.16f})
            Part(s, cart, "Wheel", meshes::Cylinder(0.08f, 0.05f, 12), look::Lit(look::kCartWheel), {x, 0.08f, z}, {0, 0, 90});
    auto& move = cart.Add<Tallowin::BarrierTransitions::BarrierMoveTransition>();
    move._leftPoint = &near;
    move._rightPoint = &far;
    move._transitDuration = 4.0f;
    move._pauseDuration = 1.5f;
    move._easeToLeft = move._easeToRight = engine::Ease::InOutSine;
}

}  // namespace

void BuildAmbience(Scene& s, SceneObject& level, Charger& charger) {
    SceneObject& station = charger.object();
    BuildStationCable(s, station, charger);
    BuildExitGate(s, station);
    BuildFestoon(s, level);
    BuildSprinkler(s, level);
    BuildMarkingCart(s, level);

    // The bolt on the pillar's cap turns; the bolt on its screen and the signs' padlocks breathe.
    if (SceneObject* bolt = station.FindChild("Pillar/Bolt")) bolt->Add<Rotator>().Speed = {0, 120, 0};
    if (SceneObject* emblem = station.FindChild("Pillar/Screen Bolt")) emblem->Add<PulseAnim>();
    for (int line = 1; line < kLines; ++line)
        if (SceneObject* lock = level.FindChild("Board/LineSign " + std::to_string(line) + "/Board/Padlock"))
            lock->Add<PulseAnim>();
}

}  // namespace content
