// The board of a location: lines of treadmills with their seats, the signs on locked lines,
// the ring that shows where a carried athlete would land, and the ripple a tap leaves.
#include <string>

#include "content/level_layout.h"
#include "content/location_parts.h"
#include "content/look/DropHighlight.h"
#include "content/look/LineLook.h"
#include "content/look/TapRipple.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "content/look/particle_presets.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text_label.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/PoolContainer.h"

namespace content {
namespace {

// A treadmill on a round pad: the machine that turns running into charge.
std::shared_ptr<const engine::Mesh> MachineMesh() {
    // Every seat draws one, so it is kept cheap: round edges get only the segments that show
    // at play distance (a treadmill is about a twelfth of the screen wide).
    return look::Cached("treadmill", [] {
        engine::MeshBuilder b;
        auto add = [&](const std::shared_ptr<const engine::Mesh>& m, Vec3 at, Color c, Quat r = {}) {
            b.Add(*m, engine::Mat4::TRS(at, r, {1, 1, 1}), c);
        };
        add(meshes::Cylinder(0.62f, 0.08f, 32), {0, 0.04f, 0}, look::kPad);
        add(meshes::Torus(0.62f, 0.035f, 32, 4), {0, 0.08f, 0}, look::kPadRim);
        add(meshes::RoundedBox({0.72f, 0.14f, 1.02f}, 0.05f, 2), {0, 0.15f, 0.02f}, look::kDeck);
        add(meshes::Box({0.58f, 0.03f, 0.9f}), {0, 0.225f, 0.02f}, look::kBelt);
        for (int i = 0; i < 5; ++i) add(meshes::Box({0.56f, 0.005f, 0.03f}), {0, 0.242f, -0.32f + 0.17f * float(i)}, look::kBeltSlat);
        // The uprights, rail and console stand at the back, so the runner faces the camera
        // with nothing in front of it; the console is where the line's wire plugs in.
        for (float x : {-0.34f, 0.34f}) {
            add(meshes::RoundedBox({0.06f, 0.62f, 0.06f}, 0.02f, 1), {x, 0.5f, 0.46f}, look::kFrame, Quat::Euler(12, 0, 0));
            add(meshes::RoundedBox({0.05f, 0.05f, 0.3f}, 0.02f, 1), {x, 0.78f, 0.36f}, look::kFrame);
        }
        add(meshes::RoundedBox({0.74f, 0.06f, 0.07f}, 0.03f, 1), {0, 0.8f, 0.52f}, look::kFrame);
        add(meshes::RoundedBox({0.46f, 0.24f, 0.07f}, 0.04f, 2), {0, 0.9f, 0.55f}, look::kConsole, Quat::Euler(35, 0, 0));
        add(meshes::RoundedBox({0.34f, 0.14f, 0.02f}, 0.02f, 1), {0, 0.915f, 0.52f}, look::kScreen, Quat::Euler(35, 0, 0));
        return b.Build();
    });
}

// The empty-seat marker: a pair of faint footprints on the belt. It says "an athlete stands
// here" without looking like something to press (a press on a seat is only a tap).
std::shared_ptr<const engine::Mesh> SeatMarkerMesh() {
    return look::Cached("seat_marker", [] {
        engine::MeshBuilder b;
        for (float x : {-0.085f, 0.085f}) {
            const float z = x < 0 ? -0.02f : 0.03f;  // one foot a little ahead, mid-stride
            b.Add(*meshes::Cylinder(0.055f, 0.012f, 20), engine::Mat4::TRS({x, 0.015f, z}, {}, {0.75f, 1, 1.5f}), Color::White());
            b.Add(*meshes::Cylinder(0.035f, 0.012f, 16), engine::Mat4::TRS({x, 0.015f, z + 0.12f}, {}, {0.9f, 1, 0.8f}), Color::White());
        }
        return b.Build();
    });
}

engine::ParticleEmitter& MergeBurst(Scene& s, SceneObject& line, int lineIndex, int seat) {
    SceneObject& o = look::Empty(s, line, "MergeParticle " + std::to_string(lineIndex) + "-" + std::to_string(seat),
                                 {SeatX(seat), 0.6f, 0});
    auto& e = o.Add<engine::ParticleEmitter>(48);
    e.Use(look::kMergeSparks);
    return e;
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
        b.Add(*meshes::Torus(0.11f, 0.035f, 24, 8), engine::Mat4::TRS({0, 0.14f, 0}, Quat::Euler(90, 0, 0), {1, 1, 1}), look::kShackle);
        b.Add(*meshes::RoundedBox({0.32f, 0.26f, 0.12f}, 0.05f), engine::Mat4::TRS({0, 0, 0}, {}, {1, 1, 1}), look::kGold);
        b.Add(*meshes::Cylinder(0.035f, 0.02f, 12), engine::Mat4::TRS({0, 0.02f, -0.065f}, Quat::Euler(90, 0, 0), {1, 1, 1}), look::kLock);
        b.Add(*meshes::Box({0.025f, 0.07f, 0.02f}), engine::Mat4::TRS({0, -0.03f, -0.065f}, {}, {1, 1, 1}), look::kLock);
        return b.Build();
    });
}

}  // namespace

GeneratorPanel& BuildLine(Scene& s, SceneObject& board, CellManager& cells, int index) {
    SceneObject& line = look::Empty(s, board, "Line " + std::to_string(index), {0, 0, LineZ(index)});
    auto& panel = line.Add<GeneratorPanel>();
    for (int seat = 0; seat < kSeatsPerLine; ++seat) {
        const std::string id = std::to_string(index) + "-" + std::to_string(seat);
        Part(s, line, "Machine " + id, MachineMesh(), look::Lit(Color::White()), {SeatX(seat), 0, 0});
        // The seat is the visible empty seat: hidden while an athlete stands on it.
        SceneObject& seatObj = look::Empty(s, line, "Seat " + id, {SeatX(seat), kBeltY, 0});
        Part(s, seatObj, "Marker", SeatMarkerMesh(), look::Flat(look::kSeatMarker));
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

BuyLine& BuildSign(Scene& s, SceneObject& board, int lineIndex, uint64_t price) {
    SceneObject& sign = look::Empty(s, board, "LineSign " + std::to_string(lineIndex), {0, 0, LineZ(lineIndex) - 0.75f});
    // High on its posts: from the camera's height the price stands clear above the line in
    // front, its tallest athletes and their popups.
    constexpr float kBoardY = 1.6f;
    SceneObject& face = look::Empty(s, sign, "Board", {0, kBoardY, 0}, {18, 0, 0});
    for (float x : {-0.62f, 0.62f})
        look::Shadowed(Part(s, sign, "Post", meshes::RoundedBox({0.09f, kBoardY + 0.05f, 0.09f}, 0.03f), look::Lit(look::kPost),
                            {x, (kBoardY + 0.05f) * 0.5f, 0.05f}),
                       0.12f);
    Part(s, face, "Panel", meshes::RoundedBox({1.6f, 0.66f, 0.1f}, 0.08f), look::Lit(look::kSignEdge));
    Part(s, face, "Face", meshes::RoundedBox({1.46f, 0.54f, 0.04f}, 0.06f), look::Lit(look::kSign), {0, 0, -0.04f});
    Part(s, face, "Padlock", PadlockMesh(), look::Lit(Color::White()), {-0.46f, -0.03f, -0.1f});
    SceneObject& priceObj = look::Empty(s, face, "Price", {0.2f, 0, -0.09f});
    auto& text = priceObj.Add<engine::TextLabel>();
    text.size = 0.36f;
    text.color = look::kSignPrice;
    text.outlineColor = look::kSignPriceOutline;
    text.outline = 0.1f;

    SceneObject& fx = look::Empty(s, sign, "SignParticle", {0, kBoardY + 0.05f, -0.2f});
    fx.Add<engine::ParticleEmitter>(64).Use(look::kLineUnlocked);

    auto& buy = sign.Add<BuyLine>();
    // Counted from 1: the sign standing on line 1 (the second line) is number 2.
    buy.LineNum = lineIndex + 1;
    buy.Price = price;
    buy.Text = &text;
    buy.Available = look::kSignPrice;
    buy.NotAvailable = look::kSignPriceShort;
    auto& box = sign.Add<engine::BoxCollider>();
    box.center = {0, (kBoardY + 0.4f) * 0.5f + 0.1f, 0};
    box.size = {1.8f, kBoardY + 0.55f, 0.6f};
    auto& anim = sign.Add<engine::AnimController>();
    anim.SetGraph(SignGraph());
    // The unlock animation waits until the purchase switches the controller on.
    anim.SetEnabled(false);
    return buy;
}

// The ring that shows where a carried athlete would land; it breathes while it shows.
void BuildDropHighlight(Scene& s, SceneObject& level, CellManager& cells, PoolContainer& pools) {
    static const auto graph = [] {
        auto clip = std::make_shared<engine::AnimClip>(0.6f);
        clip->lookOnly = true;
        clip->Scale("", {{0, {1, 1, 1}}, {0.3f, {1.15f, 1, 1.15f}}, {0.6f, {1, 1, 1}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Pulse", clip, true);
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    SceneObject& o = look::Empty(s, level, "DropHighlight");
    auto& h = o.Add<DropHighlight>();
    SceneObject& ring = Part(s, o, "Ring", meshes::Torus(0.48f, 0.07f, 40, 8), look::Glow(look::kDropRing, look::kDropRingGlow));
    ring.Get<engine::MeshRenderer>()->glow = false;
    ring.Add<engine::AnimController>().SetGraph(graph);
    ring.SetActive(false);
    h.board = &cells;
    h.pools = &pools;
    h.Ring = &ring;
}

void BuildTapRipple(Scene& s, SceneObject& level) {
    SceneObject& o = look::Empty(s, level, "TapRipple");
    auto& ripple = o.Add<TapRipple>();
    ripple.groundFarZ = kGroundFarZ;
    for (auto& ring : ripple.rings) {
        SceneObject& r = Part(s, o, "Ring", meshes::Torus(0.5f, 0.09f, 40, 6), look::Glow(look::kTapRipple, look::kTapRippleGlow));
        r.SetActive(false);
        ring = r.Get<engine::MeshRenderer>();
    }
}

}  // namespace content
