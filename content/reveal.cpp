// The reveal's screens. Everything here is UI over the game, drawn by canvases above the HUD:
//
//   RevealCanvas     NewCar.UICanvas (off until a reveal or a visit)
//     BackGround     the game dimmed behind the panel, taking every press
//     Reveal         NewCarAnim and its animation: pops in with the "NewCar" sound and a burst
//       Title        "NEW CAR!"
//       Halo, View   a warm disc and the turntable's picture (RawImage of the UI camera)
//       ClaimObj     "ClaimButton"
//     OKButton, LeftButton, RightButton, CollectionName    the collection screen's
//   Turntable        far off the world, on the UI layer: the spinning stand, the reveal
//                    models, the burst, and the UI camera that films them
//   TransitCanvas    the iris, over everything
#include "content/reveal.h"

#include <memory>

#include "content/builder_names.h"
#include "content/look/build.h"
#include "content/look/hud.h"
#include "content/look/palette.h"
#include "content/look/particle_presets.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/ui.h"
#include "game/charging/BlockClick.h"
#include "game/collection/NewCar.h"
#include "game/collection/NewCarAnim.h"
#include "game/collection/Transit.h"
#include "game/ui/UIManager.h"

namespace content {
namespace {

using look::Element;
using look::Label;
using look::Panel;

// Hidden until "Reveal"; pops in (sound at once, burst as it lands); "Claim" shrinks it away
// and ends the claim.
std::shared_ptr<const engine::AnimGraph> RevealGraph() {
    static const auto graph = [] {
        auto hidden = std::make_shared<engine::AnimClip>(0.1f);
        hidden->Scale("", {{0, {0, 0, 0}}});
        auto reveal = std::make_shared<engine::AnimClip>(0.5f);
        reveal->Scale("", {{0, {0.2f, 0.2f, 0.2f}}, {0.3f, {1.12f, 1.12f, 1.12f}}, {0.5f, {1, 1, 1}}});
        auto shown = std::make_shared<engine::AnimClip>(1.4f);
        shown->Scale("ClaimButton", {{0, {1, 1, 1}}, {0.7f, {1.07f, 1.07f, 1.07f}}, {1.4f, {1, 1, 1}}});
        auto claim = std::make_shared<engine::AnimClip>(0.4f);
        claim->Scale("", {{0, {1, 1, 1}}, {0.12f, {1.08f, 1.08f, 1.08f}}, {0.4f, {0, 0, 0}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Hidden", hidden, true);
        g->AddState("Reveal", reveal).Event(0, "Sound").Event(0.25f, "StartParticle");
        g->AddState("Shown", shown, true);
        g->AddState("Claim", claim).Event(0.4f, "AnimEnd");
        g->AddAnyTransition("Reveal").Trigger("Reveal");
        g->AddTransition("Reveal", "Shown").AtClipEnd();
        g->AddAnyTransition("Claim").Trigger("Claim");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// Open until "Close"; the iris shrinks to nothing and tells the transition it has closed;
// "Open" widens it again. While it is not open a blocker takes every press.
std::shared_ptr<const engine::AnimGraph> TransitGraph() {
    static const auto graph = [] {
        auto open = std::make_shared<engine::AnimClip>(0.1f);
        open->Scale("Iris", {{0, {1, 1, 1}}}).Active("Blocker", {{0, false}});
        auto close = std::make_shared<engine::AnimClip>(0.5f);
        close->Scale("Iris", {{0, {1, 1, 1}}, {0.25f, {0.45f, 0.45f, 0.45f}}, {0.5f, {0, 0, 0}}}).Active("Blocker", {{0, true}});
        auto closed = std::make_shared<engine::AnimClip>(0.1f);
        closed->Scale("Iris", {{0, {0, 0, 0}}}).Active("Blocker", {{0, true}});
        auto opening = std::make_shared<engine::AnimClip>(0.5f);
        opening->Scale("Iris", {{0, {0, 0, 0}}, {0.25f, {0.55f, 0.55f, 0.55f}}, {0.5f, {1, 1, 1}}}).Active("Blocker", {{0, true}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Opened", open, true);
        g->AddState("Close", close).Event(0.5f, "OpenAnim");
        g->AddState("Closed", closed, true);
        g->AddState("Open", opening);
        g->AddAnyTransition("Close").Trigger("Close");
        g->AddTransition("Close", "Closed").AtClipEnd();
        g->AddAnyTransition("Open").Trigger("Open");
        g->AddTransition("Open", "Opened").AtClipEnd();
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

SceneObject& Stretched(Scene& s, SceneObject& parent, std::string name) {
    SceneObject& o = s.CreateObject(std::move(name), &parent);
    o.Add<engine::RectNode>().Stretch();
    return o;
}

// A rounded button with a label; clicking it calls `action` on the reveal.
SceneObject& RevealButton(Scene& s, SceneObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
                          std::string text, float textSize, NewCar& reveal, void (NewCar::*action)()) {
    SceneObject& o = Element(s, parent, std::move(name), anchor, pos, size);
    Panel(o, c, size.y * 0.4f);
    Label(s, o, o.name + " Text", std::move(text), textSize, {0, 4}, size);
    auto& button = o.Add<engine::Button>();
    engine::Ref<NewCar> ref(&reveal);
    button.onClick.Subscribe([ref, action] { if (ref) (ref.get()->*action)(); }).Detach();
    return o;
}

// The stand far from the world that only the UI camera sees: the reveal models turn on it.
struct Turntable {
    SceneObject* stage;
    SceneObject* spin;
    SceneObject* camera;
    engine::Camera* view;
    engine::ParticleEmitter* burst;
};

Turntable BuildTurntable(Scene& s, SceneObject& game) {
    Turntable t{};
    SceneObject& stage = look::Empty(s, game, "Turntable", {500, 0, 500});
    stage.layer = look::kUiLayer;
    SceneObject& plate = look::Part(s, stage, "Plate", engine::meshes::Cylinder(1.3f, 0.16f, 48),
                                    look::Glow(look::kTurntablePlate, look::kTurntablePlateGlow), {0, -0.08f, 0});
    plate.layer = look::kUiLayer;
    SceneObject& ring = look::Part(s, stage, "Ring", engine::meshes::Torus(1.3f, 0.05f, 48, 6),
                                   look::Glow(look::kGold, look::kTurntableRingGlow), {0, 0.01f, 0});
    ring.layer = look::kUiLayer;
    t.spin = &look::Empty(s, stage, "Cilinder");
    t.spin->layer = look::kUiLayer;

    SceneObject& fx = look::Empty(s, stage, "Burst", {0, 0.8f, 0});
    fx.layer = look::kUiLayer;
    auto& burst = fx.Add<engine::ParticleEmitter>(96);
    burst.Use(look::Tinted(look::kSparkBurst, look::kGold, look::kRevealSparksEnd));
    t.burst = &burst;

    SceneObject& cam = look::Empty(s, stage, "UICamera", {0, 1.75f, -4.5f}, {16, 0, 0});
    auto& view = cam.Add<engine::Camera>();
    view.drawsOffscreen = true;
    view.textureWidth = view.textureHeight = 512;
    view.fieldOfView = 36;
    view.drawnLayers = 1u << look::kUiLayer;
    view.clearColor = look::kStage;
    t.camera = &cam;
    t.view = &view;
    t.stage = &stage;
    return t;
}

// The claim panel: the new car turning on its stage, NEW CAR! over it and CLAIM under it,
// on a veil that takes every press.
void BuildClaimPanel(Scene& s, SceneObject& canvasObj, NewCar& reveal, const Turntable& table) {
    SceneObject& back = Stretched(s, canvasObj, "BackGround");
    back.Add<engine::Image>().color = look::kRevealVeil;
    // The panel is over the game: a press on it, CLAIM included, is no tap on the station.
    back.Add<BlockClick>();
    reveal.BackGround = &back;

    SceneObject& panel = Element(s, canvasObj, "Reveal", {0.5f, 0.5f}, {0, 40}, {1000, 1500});
    auto& anim = panel.Add<engine::AnimController>();
    anim.SetGraph(RevealGraph());
    auto& turn = panel.Add<NewCarAnim>();
    turn.Cilinder = table.spin;
    turn.particle = table.burst;
    turn.RotationSpeed = 45;
    reveal.anim = &anim;

    Label(s, panel, "Title", "NEW CAR!", 140, {0, 700}, {1000, 180}, look::kGold);
    // The turntable's picture sits inside a disc of its own backdrop colour, so it reads as a
    // lit stage rather than a square.
    SceneObject& edge = Element(s, panel, "Halo Edge", {0.5f, 0.5f}, {0, 80}, {1050, 1050});
    Panel(edge, look::kGold, 525).raycastTarget = false;
    SceneObject& halo = Element(s, panel, "Halo", {0.5f, 0.5f}, {0, 80}, {1010, 1010});
    Panel(halo, look::kStage, 505).raycastTarget = false;
    SceneObject& view = Element(s, panel, "View", {0.5f, 0.5f}, {0, 80}, {700, 700});
    auto& raw = view.Add<engine::RawImage>();
    raw.camera = table.view;
    raw.raycastTarget = false;
    SceneObject& claim = RevealButton(s, panel, "ClaimButton", {0.5f, 0.5f}, {0, -620}, {640, 210}, look::kClaim,
                                      "CLAIM", 110, reveal, &NewCar::Claim);
    claim.Add<BlockClick>();
    reveal.ClaimObj = &claim;
}

// The collection screen's controls: the shelf's name on top, OK under the shelf with the
// browse arrows beside it, clear of the cars in every window shape. Hidden until a visit.
void BuildCollectionControls(Scene& s, SceneObject& canvasObj, NewCar& reveal) {
    SceneObject& title = Element(s, canvasObj, "CollectionTitle", {0.5f, 1}, {0, -150}, {860, 150});
    Panel(title, look::kHudPanel, 75).raycastTarget = false;
    auto& name = Label(s, title, "CollectionName", "", 76, {0, 0}, {820, 130}, look::kGold);
    reveal.CollectionName = &title;
    reveal.CollectionNameText = &name;
    title.SetActive(false);

    SceneObject& ok = RevealButton(s, canvasObj, "OKButton", {0.5f, 0}, {0, 170}, {420, 170}, look::kClaim, "OK", 96,
                                   reveal, &NewCar::ShowGame);
    SceneObject& left = RevealButton(s, canvasObj, "LeftButton", {0, 0}, {120, 170}, {150, 150}, look::kHudPanel, "<", 100,
                                     reveal, &NewCar::Left);
    SceneObject& right = RevealButton(s, canvasObj, "RightButton", {1, 0}, {-120, 170}, {150, 150}, look::kHudPanel, ">",
                                      100, reveal, &NewCar::Right);
    for (SceneObject* b : {&ok, &left, &right}) b->SetActive(false);
    reveal.OKBut = &ok;
    reveal.LeftBut = &left;
    reveal.RightBut = &right;
}

// The iris that closes between the game and the collection room, and the blocker that takes
// the presses while it covers the screen.
void BuildTransit(Scene& s, SceneObject& game, NewCar& reveal) {
    SceneObject& transitCanvas = s.CreateObject("TransitCanvas", &game);
    transitCanvas.Add<engine::Canvas>().sortingOrder = look::kIrisCanvas;
    SceneObject& transitObj = Stretched(s, transitCanvas, "Transit");
    SceneObject& iris = Stretched(s, transitObj, "Iris");
    auto& cover = iris.Add<engine::UiIris>();
    cover.color = look::kIris;
    cover.raycastTarget = false;
    SceneObject& blocker = Stretched(s, transitObj, "Blocker");
    blocker.Add<engine::Image>().color = Color::Clear();
    blocker.Add<BlockClick>();  // nor is a press while the iris covers the screen
    blocker.SetActive(false);
    reveal.Transit = &transitObj.Add<engine::AnimController>();
    reveal.Transit->SetGraph(TransitGraph());
    transitObj.Add<Transit>().newCar = &reveal;
}

}  // namespace

NewCar& BuildReveal(Scene& s, SceneObject& game, SceneObject& hud) {
    // The main camera leaves the turntable to the UI camera.
    for (engine::Camera* c : s.FindAll<engine::Camera>(true))
        if (!c->drawsOffscreen) c->drawnLayers &= ~(1u << look::kUiLayer);

    SceneObject& obj = s.CreateObject("NewCar", &game);
    auto& reveal = obj.Add<NewCar>();
    reveal.Pos = {0, 0, 0};
    reveal.Rot = {0, 215, 0};
    reveal.Scale = {1, 1, 1};
    reveal.Hud = &hud;
    if (SceneObject* screens = game.FindChild("Screens")) {
        reveal.StartPanel = screens->FindChild("StartPanel");
        reveal.Tutorial = screens->FindChild("TutorialPanel");
    }
    reveal.CollectionLevelNum = kCollectionLevel;
    reveal.LoadingShown = [] {
        const auto* ui = TW::UI::Main::UIManager::Default();
        return ui && ui->CurentState() == TW::UI::Main::UIState::Loading;
    };

    Turntable table = BuildTurntable(s, game);
    reveal.Cilinder = table.spin;
    reveal.UICamera = table.camera;

    SceneObject& canvasObj = s.CreateObject("RevealCanvas", &game);
    canvasObj.Add<engine::Canvas>().sortingOrder = look::kRevealCanvas;
    reveal.UICanvas = &canvasObj;

    BuildClaimPanel(s, canvasObj, reveal, table);
    BuildCollectionControls(s, canvasObj, reveal);
    canvasObj.SetActive(false);
    BuildTransit(s, game, reveal);

    // The menu's collection button opens the collection through the transition.
    if (SceneObject* button = hud.FindChild("CollectionButton"))
        if (auto* b = button->Get<engine::Button>()) {
            engine::Ref<NewCar> ref(&reveal);
            b->onClick.Subscribe([ref] { if (ref) ref->ShowCollection(); }).Detach();
        }
    return reveal;
}

}  // namespace content
