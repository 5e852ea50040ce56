// The locations ("level_location_0" ... "level_location_2"): a little sports ground with the
// board in the bottom half and the charging station in the top third, in the palette of the
// location (day, sunset, night city).
//
//   Level Location 0      LevelSettings
//     Ground              grass, court, track, trees, balls
//     Board               CellManager; lines of four treadmills, the unlock signs, the wires
//       Line L            GeneratorPanel, LineLook; "Machine L-S", "Seat L-S", merge bursts
//       LineSign 1, 2     BuyLine: padlock and price; unlocks line 1, 2
//       Wire L, MainWire  WireCreate over a polyline in the board's space
//     LinesConection      the route tables
//     Charger             Charger: pillar with its screen, glowing pad, the car
//     Pools               PoolContainer: athletes of every level and the pulses
//
// Every branch wire has twelve points, three per seat, in the groups the route tables
// expect: seat 3 owns points 0-2 ... seat 0 owns 9-11. A group is the seat's socket, the
// trunk under the seat, and the trunk under the next seat towards the main wire, so a pulse
// runs out of its seat's socket and along the trunk, and the polyline draws a trunk with a
// short spur to each seat. The main wire's eight points start where the lines join it
// (line L at point L) and end at the charger.
#include <string>
#include <vector>

#include "content/charge_control.h"
#include "content/level_layout.h"
#include "content/look/DropHighlight.h"
#include "content/look/LocationSky.h"
#include "content/look/LineLook.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text_label.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/economy/LevelSettings.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/PrefKeys.h"
#include "game/energy/LinesConection.h"
#include "game/energy/WireCreate.h"

namespace content {

// ---- Layout ------------------------------------------------------------------------------------------
float SeatX(int seat) { return (float(seat) - 1.5f) * kSeatSpacing; }
float LineZ(int line) { return float(line) * kLineSpacing; }

std::vector<engine::Vec3> BranchWirePoints(int line) {
    const float z = LineZ(line);
    auto socket = [&](int seat) { return engine::Vec3{SeatX(seat), kWireY, z + kSocketZ}; };
    auto trunk = [&](int seat) {
        // Past seat 0 the trunk ends where it meets the main wire.
        return seat < 0 ? engine::Vec3{kMainWireX, kWireY, z + kTrunkZ} : engine::Vec3{SeatX(seat), kWireY, z + kTrunkZ};
    };
    std::vector<engine::Vec3> points;
    for (int seat = kSeatsPerLine - 1; seat >= 0; --seat) {
        points.push_back(socket(seat));
        points.push_back(trunk(seat));
        points.push_back(trunk(seat - 1));
    }
    return points;
}

std::vector<engine::Vec3> MainWirePoints() {
    const float top = LineZ(kLines - 1) + kTrunkZ;
    const engine::Vec3 c = kChargerPosition;
    return {
        {kMainWireX, kWireY, LineZ(0) + kTrunkZ},
        {kMainWireX, kWireY, LineZ(1) + kTrunkZ},
        {kMainWireX, kWireY, LineZ(2) + kTrunkZ},
        {kMainWireX, kWireY, top + 1.2f},
        {kMainWireX + 0.35f, kWireY, top + 2.3f},
        {kMainWireX + 1.0f, kWireY, c.z - 1.0f},
        {c.x - 1.9f, kWireY, c.z - 0.35f},
        {c.x - 1.35f, kWireY, c.z},
    };
}

namespace {

using engine::Color;
using engine::Quat;
using engine::Scene;
using engine::SceneObject;
using engine::Vec3;
using look::Part;
namespace meshes = engine::meshes;


// ---- Ground ----------------------------------------------------------------------------------------------
void Tree(Scene& s, SceneObject& parent, Vec3 at, float size, const look::LocationPalette& p) {
    SceneObject& t = look::Empty(s, parent, "Tree", at);
    look::Part(s, t, "Trunk", meshes::Cylinder(0.12f * size, 0.6f * size, 10), look::Lit(Color::Hex(0x8a5a3b)), {0, 0.3f * size, 0});
    look::Shadowed(look::Part(s, t, "Crown", meshes::Sphere(0.55f * size, 16, 12), look::Lit(p.treeDark),
                              {0, 0.95f * size, 0}),
                   0.6f * size);
    look::Part(s, t, "Crown Top", meshes::Sphere(0.38f * size, 14, 10), look::Lit(p.treeLight), {0.12f * size, 1.35f * size, -0.05f * size});
}

void BuildGround(Scene& s, SceneObject& level, const look::LocationPalette& p) {
    SceneObject& ground = look::Empty(s, level, "Ground");
    Part(s, ground, "Grass", meshes::Box({40, 0.4f, 44}), look::Lit(p.grass), {0, -0.2f, 6});
    // The running track round the court, then the court itself with its markings.
    Part(s, ground, "Track", meshes::RoundedBox({8.6f, 0.06f, 15.2f}, 0.03f), look::Lit(p.track), {0, 0.0f, 4.6f});
    Part(s, ground, "Court", meshes::RoundedBox({7.6f, 0.08f, 14.2f}, 0.03f), look::Lit(p.court), {0, 0.01f, 4.6f});
    const engine::Material line = look::Flat(p.marking);
    Part(s, ground, "Marking L", meshes::Box({0.08f, 0.01f, 13.6f}), line, {-3.5f, 0.056f, 4.6f});
    Part(s, ground, "Marking R", meshes::Box({0.08f, 0.01f, 13.6f}), line, {3.5f, 0.056f, 4.6f});
    Part(s, ground, "Marking Near", meshes::Box({7.0f, 0.01f, 0.08f}), line, {0, 0.056f, -2.2f});
    Part(s, ground, "Marking Mid", meshes::Box({7.0f, 0.01f, 0.08f}), line, {0, 0.056f, LineZ(2) + 1.6f});
    Part(s, ground, "Circle", meshes::Torus(1.0f, 0.04f, 48, 6), line, {0, 0.05f, LineZ(2) + 1.6f}, {}, {1, 0.2f, 1});
    for (float x : {-3.95f, 3.95f})
        Part(s, ground, "Track Line", meshes::Box({0.05f, 0.01f, 14.6f}), look::Flat(p.trackLine), {x, 0.036f, 4.6f});

    // The station's plaza at the top.
    const Vec3 c = kChargerPosition;
    Part(s, ground, "Plaza", meshes::RoundedBox({7.4f, 0.1f, 3.6f}, 0.05f), look::Lit(p.plaza), {0, 0.04f, c.z + 0.3f});
    for (int i = 0; i < 6; ++i)
        Part(s, ground, "Plaza Stripe", meshes::Box({0.5f, 0.01f, 0.12f}), look::Flat(Color::Hex(0xffd23f)),
             {-3.0f + float(i) * 1.2f, 0.096f, c.z - 1.3f});

    // Around the ground: trees, a bench and a few balls.
    const struct {
        Vec3 at;
        float size;
    } trees[] = {{{-5.2f, 0, 1.0f}, 1.2f}, {{5.3f, 0, 3.2f}, 1.35f}, {{-5.4f, 0, 7.5f}, 1.1f}, {{5.1f, 0, 8.8f}, 1.25f},
                 {{-4.6f, 0, 12.6f}, 1.4f}, {{4.7f, 0, 13.0f}, 1.2f}, {{-5.6f, 0, -2.4f}, 1.3f}, {{5.5f, 0, -1.6f}, 1.1f}};
    for (const auto& t : trees) Tree(s, ground, t.at, t.size, p);
    SceneObject& bench = look::Empty(s, ground, "Bench", {4.55f, 0, 6.0f}, {0, 90, 0});
    look::Shadowed(Part(s, bench, "Seat", meshes::RoundedBox({1.6f, 0.1f, 0.45f}, 0.04f), look::Lit(Color::Hex(0x3a86ff)), {0, 0.42f, 0}), 0.8f);
    Part(s, bench, "Back", meshes::RoundedBox({1.6f, 0.4f, 0.08f}, 0.03f), look::Lit(Color::Hex(0x3a86ff)), {0, 0.72f, 0.2f});
    for (float x : {-0.65f, 0.65f})
        Part(s, bench, "Leg", meshes::Box({0.08f, 0.42f, 0.4f}), look::Lit(Color::Hex(0x5a6378)), {x, 0.21f, 0});
    const struct {
        Vec3 at;
        float r;
        unsigned colour;
    } balls[] = {{{-4.4f, 0, 4.4f}, 0.3f, 0xffd23f}, {{4.4f, 0, 10.6f}, 0.36f, 0xff5d8f}, {{-4.5f, 0, 10.2f}, 0.26f, 0xffffff}};
    for (const auto& b : balls)
        look::Shadowed(Part(s, ground, "Ball", meshes::Sphere(b.r, 18, 12), look::Lit(Color::Hex(b.colour)), b.at + Vec3(0, b.r, 0)), b.r);
    for (float x : {-3.95f, 3.95f})
        for (float z : {-2.9f, 12.1f})
            look::Shadowed(Part(s, ground, "Cone", meshes::Cone(0.2f, 0.45f, 16), look::Lit(Color::Hex(0xff7b00)), {x, 0.22f, z}), 0.2f);
}

// ---- Board -----------------------------------------------------------------------------------------------
// A treadmill on a round pad: the machine that turns running into charge.
std::shared_ptr<const engine::Mesh> MachineMesh() {
    return look::Cached("treadmill", [] {
        engine::MeshBuilder b;
        auto add = [&](const std::shared_ptr<const engine::Mesh>& m, Vec3 at, Color c, Quat r = {}) {
            b.Add(*m, engine::Mat4::TRS(at, r, {1, 1, 1}), c);
        };
        add(meshes::Cylinder(0.62f, 0.08f, 40), {0, 0.04f, 0}, look::kPad);
        add(meshes::Torus(0.62f, 0.035f, 40, 6), {0, 0.08f, 0}, Color::Hex(0x9fb4d6));
        add(meshes::RoundedBox({0.72f, 0.14f, 1.02f}, 0.05f), {0, 0.15f, 0.02f}, look::kDeck);
        add(meshes::Box({0.58f, 0.03f, 0.9f}), {0, 0.225f, 0.02f}, look::kBelt);
        for (int i = 0; i < 5; ++i) add(meshes::Box({0.56f, 0.005f, 0.03f}), {0, 0.242f, -0.32f + 0.17f * float(i)}, Color::Hex(0x3a4260));
        // The uprights, rail and console stand at the back, so the runner faces the camera
        // with nothing in front of it; the console is where the line's wire plugs in.
        for (float x : {-0.34f, 0.34f}) {
            add(meshes::RoundedBox({0.06f, 0.62f, 0.06f}, 0.02f), {x, 0.5f, 0.46f}, look::kFrame, Quat::Euler(12, 0, 0));
            add(meshes::RoundedBox({0.05f, 0.05f, 0.3f}, 0.02f), {x, 0.78f, 0.36f}, look::kFrame);
        }
        add(meshes::RoundedBox({0.74f, 0.06f, 0.07f}, 0.03f), {0, 0.8f, 0.52f}, look::kFrame);
        add(meshes::RoundedBox({0.46f, 0.24f, 0.07f}, 0.04f), {0, 0.9f, 0.55f}, look::kConsole, Quat::Euler(35, 0, 0));
        add(meshes::RoundedBox({0.34f, 0.14f, 0.02f}, 0.02f), {0, 0.915f, 0.52f}, look::kScreen, Quat::Euler(35, 0, 0));
        return b.Build();
    });
}

// The empty-seat marker: a soft ring on the belt that says "an athlete can stand here".
std::shared_ptr<const engine::Mesh> SeatMarkerMesh() {
    return look::Cached("seat_marker", [] {
        engine::MeshBuilder b;
        b.Add(*meshes::Torus(0.26f, 0.035f, 32, 6), engine::Mat4::TRS({0, 0.02f, 0}, {}, {1, 1, 1}), Color::White());
        b.Add(*meshes::Box({0.22f, 0.015f, 0.05f}), engine::Mat4::TRS({0, 0.02f, 0}, {}, {1, 1, 1}), Color::White());
        b.Add(*meshes::Box({0.05f, 0.015f, 0.22f}), engine::Mat4::TRS({0, 0.02f, 0}, {}, {1, 1, 1}), Color::White());
        return b.Build();
    });
}

engine::ParticleEmitter& MergeBurst(Scene& s, SceneObject& line, int lineIndex, int seat) {
    SceneObject& o = look::Empty(s, line, "MergeParticle " + std::to_string(lineIndex) + "-" + std::to_string(seat),
                                 {SeatX(seat), 0.6f, 0});
    auto& e = o.Add<engine::ParticleEmitter>(48);
    e.burstCount = 40;
    e.duration = 0.1f;
    e.shape = engine::EmitShape::Sphere;
    e.speedMin = 2.0f;
    e.speedMax = 4.5f;
    e.lifetimeMin = 0.4f;
    e.lifetimeMax = 0.8f;
    e.drag = 2.0f;
    e.gravity = {0, -3, 0};
    e.startSize = 0.26f;
    e.endSize = 0.03f;
    e.startColor = Color::Hex(0xfff1a6);
    e.endColor = Color::Hex(0xff8a2b, 0);
    e.additive = true;
    return e;
}

GeneratorPanel& BuildLine(Scene& s, SceneObject& board, CellManager& cells, int index) {
    SceneObject& line = look::Empty(s, board, "Line " + std::to_string(index), {0, 0, LineZ(index)});
    auto& panel = line.Add<GeneratorPanel>();
    for (int seat = 0; seat < kSeatsPerLine; ++seat) {
        const std::string id = std::to_string(index) + "-" + std::to_string(seat);
        Part(s, line, "Machine " + id, MachineMesh(), look::Lit(Color::White()), {SeatX(seat), 0, 0});
        // The seat is the visible empty seat: hidden while an athlete stands on it.
        SceneObject& seatObj = look::Empty(s, line, "Seat " + id, {SeatX(seat), kBeltY, 0});
        Part(s, seatObj, "Marker", SeatMarkerMesh(), look::Glow(Color::Hex(0xffffff, 0.85f), Color::Hex(0x6fdcff)));
        auto& gs = seatObj.Add<GeneratorSeat>();
        gs.SeatNum = seat;
        auto& box = seatObj.Add<engine::BoxCollider>();
        box.isTrigger = true;
        box.center = kSeatTriggerCenter;
        box.size = kSeatTriggerSize;
        panel.Seats.push_back(&gs);
        panel.particles.push_back(&MergeBurst(s, line, index, seat));
    }
    auto& look = line.Add<LineLook>();
    look.board = &cells;
    look.lineIndex = index;
    return panel;
}

// The sign that stands on a locked line: a padlock and the price. Bought, it pops away.
std::shared_ptr<const engine::AnimGraph> SignGraph() {
    static const auto graph = [] {
        auto clip = std::make_shared<engine::AnimClip>(0.45f);
        clip->Scale("", {{0, {1, 1, 1}}, {0.12f, {1.18f, 1.18f, 1.18f}}, {0.45f, {0.01f, 0.01f, 0.01f}}});
        clip->Position("Board", {{0, {0, 0.95f, 0}}, {0.12f, {0, 1.15f, 0}}, {0.45f, {0, 1.4f, 0}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Unlock", clip).Event(0.45f, "AnimEnd");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

std::shared_ptr<const engine::Mesh> PadlockMesh() {
    return look::Cached("padlock", [] {
        engine::MeshBuilder b;
        b.Add(*meshes::Torus(0.11f, 0.035f, 24, 8), engine::Mat4::TRS({0, 0.14f, 0}, Quat::Euler(90, 0, 0), {1, 1, 1}), Color::Hex(0xb9c2d3));
        b.Add(*meshes::RoundedBox({0.32f, 0.26f, 0.12f}, 0.05f), engine::Mat4::TRS({0, 0, 0}, {}, {1, 1, 1}), Color::Hex(0xffc93c));
        b.Add(*meshes::Cylinder(0.035f, 0.02f, 12), engine::Mat4::TRS({0, 0.02f, -0.065f}, Quat::Euler(90, 0, 0), {1, 1, 1}), look::kLock);
        b.Add(*meshes::Box({0.025f, 0.07f, 0.02f}), engine::Mat4::TRS({0, -0.03f, -0.065f}, {}, {1, 1, 1}), look::kLock);
        return b.Build();
    });
}

BuyLine& BuildSign(Scene& s, SceneObject& board, int lineIndex, uint64_t price) {
    SceneObject& sign = look::Empty(s, board, "LineSign " + std::to_string(lineIndex), {0, 0, LineZ(lineIndex) - 0.75f});
    SceneObject& face = look::Empty(s, sign, "Board", {0, 0.95f, 0}, {18, 0, 0});
    for (float x : {-0.62f, 0.62f})
        look::Shadowed(Part(s, sign, "Post", meshes::RoundedBox({0.09f, 1.0f, 0.09f}, 0.03f), look::Lit(look::kPost), {x, 0.5f, 0.05f}), 0.12f);
    Part(s, face, "Panel", meshes::RoundedBox({1.6f, 0.66f, 0.1f}, 0.08f), look::Lit(look::kSignEdge));
    Part(s, face, "Face", meshes::RoundedBox({1.46f, 0.54f, 0.04f}, 0.06f), look::Lit(look::kSign), {0, 0, -0.04f});
    Part(s, face, "Padlock", PadlockMesh(), look::Lit(Color::White()), {-0.46f, -0.03f, -0.1f});
    SceneObject& priceObj = look::Empty(s, face, "Price", {0.2f, 0, -0.09f});
    auto& text = priceObj.Add<engine::TextLabel>();
    text.size = 0.36f;
    text.color = Color::Hex(0x2bd46b);
    text.outlineColor = Color::Hex(0x1b2140);
    text.outline = 0.1f;

    SceneObject& fx = look::Empty(s, sign, "SignParticle", {0, 1.0f, -0.2f});
    auto& burst = fx.Add<engine::ParticleEmitter>(64);
    burst.burstCount = 50;
    burst.duration = 0.1f;
    burst.shape = engine::EmitShape::Sphere;
    burst.speedMin = 2.5f;
    burst.speedMax = 5.0f;
    burst.gravity = {0, -6, 0};
    burst.startSize = 0.22f;
    burst.endSize = 0.06f;
    burst.startColor = Color::Hex(0xffd23f);
    burst.endColor = Color::Hex(0xff5d8f, 0);

    auto& buy = sign.Add<BuyLine>();
    // Counted from 1: the sign standing on line 1 (the second line) is number 2.
    buy.LineNum = lineIndex + 1;
    buy.Price = price;
    buy.Text = &text;
    buy.Available = Color::Hex(0x2bd46b);
    buy.NotAvailable = Color::Hex(0xff4d5e);
    auto& box = sign.Add<engine::BoxCollider>();
    box.center = {0, 0.85f, 0};
    box.size = {1.8f, 1.5f, 0.6f};
    auto& anim = sign.Add<engine::AnimController>();
    anim.SetGraph(SignGraph());
    // The unlock animation waits until the purchase switches the controller on.
    anim.SetEnabled(false);
    return buy;
}

WireCreate& BuildWire(Scene& s, SceneObject& board, std::string name, std::vector<Vec3> points) {
    SceneObject& w = look::Empty(s, board, std::move(name));
    auto& line = w.Add<engine::LineRenderer>();
    line.points = std::move(points);
    line.worldSpace = false;
    line.width = 0.18f;
    line.color = look::kWire;
    auto& wire = w.Add<WireCreate>();
    wire.cylinderRadius = kWireThickness;
    wire.Cylinder = kWireSegment;
    wire.lineRenderer = &line;
    return wire;
}

// ---- Charging station ------------------------------------------------------------------------------------
// A lightning bolt, flat, facing -z: the station's emblem.
std::shared_ptr<const engine::Mesh> BoltMesh() {
    return look::Cached("bolt_emblem", [] {
        engine::MeshBuilder b;
        const Color c = Color::White();
        b.Add(*meshes::Box({0.12f, 0.34f, 0.02f}), engine::Mat4::TRS({0.05f, 0.12f, 0}, Quat::Euler(0, 0, -22), {1, 1, 1}), c);
        b.Add(*meshes::Box({0.26f, 0.08f, 0.02f}), engine::Mat4::TRS({0, 0, 0}, Quat::Euler(0, 0, -10), {1, 1, 1}), c);
        b.Add(*meshes::Box({0.12f, 0.34f, 0.02f}), engine::Mat4::TRS({-0.05f, -0.12f, 0}, Quat::Euler(0, 0, -22), {1, 1, 1}), c);
        return b.Build();
    });
}

Charger& BuildCharger(Scene& s, SceneObject& level) {
    SceneObject& station = look::Empty(s, level, "Charger", kChargerPosition);
    auto& charger = station.Add<Charger>();

    // A chunky pillar behind the pad with a lit screen; the car's charge is shown over the
    // car itself, by the charge-complete control.
    SceneObject& pillar = look::Empty(s, station, "Pillar", {2.15f, 0, 0.7f}, {0, -18, 0});
    look::Shadowed(Part(s, pillar, "Column", meshes::RoundedBox({1.3f, 2.3f, 0.95f}, 0.28f), look::Lit(Color::Hex(0xf3f6fb)), {0, 1.15f, 0}), 1.0f);
    Part(s, pillar, "Cap", meshes::RoundedBox({1.42f, 0.24f, 1.05f}, 0.1f), look::Glow(Color::Hex(0x3ab7ff), Color::Hex(0x0a3a66)), {0, 2.36f, 0});
    Part(s, pillar, "Bolt", meshes::Cone(0.16f, 0.34f, 3), look::Glow(Color::Hex(0xffd23f), Color::Hex(0x806000)), {0, 2.62f, 0}, {0, 0, 180});
    Part(s, pillar, "Screen", meshes::RoundedBox({1.06f, 0.72f, 0.06f}, 0.06f), look::Glow(Color::Hex(0x1c2744), Color::Hex(0x0c1a3a)), {0, 1.55f, -0.49f});
    Part(s, pillar, "Screen Bolt", BoltMesh(), look::Glow(Color::Hex(0xffe14d), Color::Hex(0xb38600)), {0, 1.55f, -0.53f});

    // The pad the car stands on, glowing, with a cable to the pillar.
    Part(s, station, "Pad Base", meshes::Cylinder(1.42f, 0.1f, 48), look::Lit(Color::Hex(0x5a6378)), {0, 0.06f, 0});
    Part(s, station, "Pad", meshes::Cylinder(1.3f, 0.06f, 48), look::Glow(Color::Hex(0x47d4ff), Color::Hex(0x1aa8ff, 0.55f)), {0, 0.12f, 0});
    Part(s, station, "Pad Ring", meshes::Torus(1.3f, 0.05f, 48, 6), look::Glow(Color::Hex(0xbff4ff), Color::Hex(0x66e0ff)), {0, 0.15f, 0});

    // The cars, the charge-complete control and the tap boost.
    BuildStationControls(s, level, charger);
    return charger;
}

// ---- The level ---------------------------------------------------------------------------------------------
// The ring that shows where a carried athlete would land; it breathes while it shows.
void BuildDropHighlight(Scene& s, SceneObject& level, CellManager& cells, PoolContainer& pools) {
    static const auto graph = [] {
        auto clip = std::make_shared<engine::AnimClip>(0.6f);
        clip->Scale("", {{0, {1, 1, 1}}, {0.3f, {1.15f, 1, 1.15f}}, {0.6f, {1, 1, 1}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Pulse", clip, true);
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    SceneObject& o = look::Empty(s, level, "DropHighlight");
    auto& h = o.Add<DropHighlight>();
    SceneObject& ring = Part(s, o, "Ring", meshes::Torus(0.48f, 0.07f, 40, 8), look::Glow(Color::Hex(0xffe14d), Color::Hex(0xffb000)));
    ring.Get<engine::MeshRenderer>()->glow = false;
    ring.Add<engine::AnimController>().SetGraph(graph);
    ring.SetActive(false);
    h.board = &cells;
    h.pools = &pools;
    h.Ring = &ring;
}

SceneObject& BuildLocation(Scene& s, SceneObject* parent, int index, const look::LocationPalette& palette) {
    SceneObject& level = s.CreateObject("Level Location " + std::to_string(index), parent);
    auto& settings = level.Add<LevelSettings>();
    level.Add<LocationSky>().palette = &palette;

    BuildGround(s, level, palette);

    SceneObject& boardObj = look::Empty(s, level, "Board");
    auto& cells = boardObj.Add<CellManager>();
    cells.CellsLineAvailable.assign(size_t(kLines), false);
    cells.CellsLineAvailable[0] = true;
    settings.cellManager = &cells;

    auto& tables = look::Empty(s, level, "LinesConection").Add<LinesConection>();
    (void)tables;
    WireCreate& main = BuildWire(s, boardObj, "MainWire", MainWirePoints());
    main.isMainLine = true;

    for (int i = 0; i < kLines; ++i) {
        GeneratorPanel& panel = BuildLine(s, boardObj, cells, i);
        WireCreate& wire = BuildWire(s, boardObj, "Wire " + std::to_string(i), BranchWirePoints(i));
        wire.MainLine = &main;
        wire.LineNum = i;
        panel.wire = &wire;
        cells.Lines.push_back(&panel);
    }
    for (int i = 1; i < kLines; ++i) cells.buyLines.push_back(&BuildSign(s, boardObj, i, kLinePrices[i - 1]));

    Charger& charger = BuildCharger(s, level);
    settings.CurrentCharger = &charger;

    SceneObject& poolObj = look::Empty(s, level, "Pools", kPoolPosition);
    auto& pools = poolObj.Add<PoolContainer>();
    for (int l = 1; l <= kAthleteLevels; ++l) pools.Templates.push_back(AthleteTemplate(l));
    pools.SphereTemplate = kEnergySphere;
    cells.poolContainer = &pools;

    BuildDropHighlight(s, level, cells, pools);
    return level;
}

const bool registered = [] {
    for (int i = 0; i < kLocations; ++i)
        engine::Templates::Register(LocationTemplate(i), [i](Scene& s, SceneObject* parent) -> SceneObject& {
            return BuildLocation(s, parent, i, look::kLocationPalettes[i]);
        });
    return true;
}();

}  // namespace
}  // namespace content
