// The scene the game starts with ("game"): the configuration and the scene-wide services
// first, then the camera, light and sky, the HUD, and the level.
//
//   Game
//     ScriptableInitializer    publishes GameData and the sound library before anything reads them
//     Services                 MoneyService, PriceService, Analytics
//     Main Camera, Sun, Sky
//     Sound                    SoundEffects (where effect sounds gather), the soundtrack
//     Canvas                   the HUD: balance pill, BUY and upgrade buttons, the collection
//                              button, the next goals
//     Screens, Transition      the loading, start (settings, idle popup, flying coins) and
//                              tutorial screens; the covering transition
//     NewCar, Turntable        the new-car reveal and the collection screens' controls,
//     RevealCanvas, TransitCanvas  over the HUD, and the iris between screens
//     MilestoneCanvas          a completed shelf, a new location, a new car level
//     Levels                   LevelManager, holding the saved level (a location)
#include <string>

#include "content/builder_names.h"
#include "content/dev_menu.h"
#include "content/gamedata_loader.h"
#include "content/goal_displays.h"
#include "content/look/SunFromNode.h"
#include "content/levels.h"
#include "content/milestones.h"
#include "content/look/PortraitFraming.h"
#include "content/look/SafeAreaShift.h"
#include "content/reveal.h"
#include "content/screens.h"
#include "content/look/hud.h"
#include "content/look/palette.h"
#include "content/charge_control.h"
#include "content/result_screens.h"
#include "content/upgrade_buttons.h"
#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/sky.h"
#include "engine/ui/ui.h"
#include "game/ambient/LightRotator.h"
#include "game/ambient/UIColorBehaviour.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundtrackPlayer.h"
#include "game/board/BuyWalker.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PriceService.h"
#include "game/economy/ScriptableInitializer.h"
#include "game/levels/Analytics.h"
#include "game/ui/CameraSystem.h"
#include "game/ui/ResolutionHandler.h"
#include "game/ui/MoneyCounter.h"

namespace content {
namespace {

using look::Element;
using look::Label;
using look::Panel;

void BuildHud(Scene& s, SceneObject& root) {
    SceneObject& canvas = s.CreateObject("Canvas", &root);
    canvas.Add<engine::Canvas>().sortingOrder = look::kHudCanvas;

    // Top centre: the balance in a pill with a coin.
    SceneObject& pill = Element(s, canvas, "Balance", {0.5f, 1}, {0, -120}, {540, 136});
    Panel(pill, look::kHudPanel, 68).raycastTarget = false;
    // The coin sits in the pill's round left end; the figure is centred in the room right of
    // it, which holds the widest amount ("888.88M") with its outline.
    SceneObject& coin = Element(s, pill, "Coin", {0, 0.5f}, {28, 0}, {112, 112});
    Panel(coin, Color::Clear(), 0, "coin", look::kGold).raycastTarget = false;
    Label(s, pill, "BalanceLabel", "", 80, {57, 0}, {354, 112}).object().Add<MoneyCounter>();

    // Bottom centre: BUY, with an athlete on it and the price under the word.
    look::ButtonBacking(s, canvas, {0.5f, 0}, {0, 60}, {420, 300}, 72);
    SceneObject& buy = Element(s, canvas, "BuyButton", {0.5f, 0}, {0, 60}, {420, 300});
    Panel(buy, look::kBuy, 72);
    buy.Add<engine::UiGroup>();
    auto& button = buy.Add<engine::Button>();
    SceneObject& icon = Element(s, buy, "Icon", {0.5f, 0.5f}, {0, 58}, {140, 140});
    Panel(icon, Color::Clear(), 0, "athlete", Color::White()).raycastTarget = false;
    Label(s, buy, "BuyText", "BUY", 70, {0, -38}, {380, 84});
    look::PriceTag(s, buy, {0, -102}, {250, 66});
    auto& price = Label(s, buy, "BuyPrice", "", 50, {0, -102}, {380, 64});
    auto& walker = buy.Add<BuyWalker>();
    walker.Text = &price;
    look::PressOnClick(button, walker);

    // Top right: the collection, behind a trophy.
    SceneObject& collection = Element(s, canvas, "CollectionButton", {1, 1}, {-110, -120}, {150, 150});
    Panel(collection, look::kHudPanel, 44, "trophy", look::kGold);
    collection.Add<engine::Button>();

    BuildUpgradeButtons(s, canvas);
    BuildGoalDisplays(s, canvas);

    // Under the balance, a line in the configuration's UI colour.
    SceneObject& accent = Element(s, pill, "Accent", {0.5f, 0}, {0, -6}, {320, 10});
    Panel(accent, Color::White(), 5).raycastTarget = false;
    accent.Add<UIColorBehaviour>();

    if (DeveloperMenuAllowed()) BuildDevMenu(s, canvas);
    // On a notched phone everything on an edge moves clear of the cut-outs.
    look::FitToSafeArea(canvas);
}

// Where the camera stands: its 60 degrees on a 9:16 screen show the whole board, the wire
// and the station between the balance and the buttons.
constexpr Vec3 kCameraPosition{0, 10.8f, -3.7f};

// The camera's states: the level's start eases in from a little higher, play holds the
// framing, a win pulls back. Played only with the configuration's useCameraAngles.
void BuildCameraSystem(SceneObject& cam) {
    static const auto graph = [] {
        auto g = std::make_shared<engine::AnimGraph>();
        auto hold = std::make_shared<engine::AnimClip>(0.6f);
        hold->Position("", {{0, kCameraPosition}});
        auto start = std::make_shared<engine::AnimClip>(0.8f);
        start->Position("", {{0, kCameraPosition + Vec3{0, 1.5f, -1.0f}}, {0.8f, kCameraPosition}});
        auto finish = std::make_shared<engine::AnimClip>(0.8f);
        finish->Position("", {{0, kCameraPosition}, {0.8f, kCameraPosition + Vec3{0, 1.2f, -0.8f}}});
        g->AddState("Default", nullptr);
        g->AddState("Start", start);
        g->AddState("Game", hold);
        g->AddState("Finish", finish);
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    auto& controller = cam.Add<engine::AnimController>();
    controller.SetGraph(graph);
    cam.Add<TW::UI::Camera::CameraSystem>()._animationController = &controller;
}

SceneObject& BuildGame(Scene& s, SceneObject* parent) {
    SceneObject& root = s.CreateObject("Game", parent);
    // First of all: everything after it may read the configuration at its creation.
    root.Add<ScriptableInitializer>(ConfigurationAssets());

    SceneObject& services = s.CreateObject("Services", &root);
    services.Add<MoneyService>();
    services.Add<PriceService>();
    services.Add<Analytics>();

    // Portrait, looking down at about 50 degrees over the board towards the charger. The
    // field of view follows the screen's shape (the framing, then the handler's bands).
    SceneObject& cam = s.CreateObject("Main Camera", &root);
    cam.tag = "MainCamera";
    cam.node().SetLocalPosition(kCameraPosition);
    cam.node().SetLocalEuler({54, 0, 0});
    auto& camera = cam.Add<engine::Camera>();
    // The first location's sky until a level's own comes in (LocationSky).
    camera.clearColor = look::kLocationPalettes[0].clear;
    cam.Add<PortraitFraming>();
    cam.Add<ResolutionHandler>();
    BuildCameraSystem(cam);

    // Light from over the viewer's shoulder, so the faces we see are the lit ones; it swaps
    // shoulders as levels load and start.
    SceneObject& sun = s.CreateObject("Sun", &root);
    auto& flip = sun.Add<LightRotator>();
    flip.rot0 = {56.8f, 32.4f, 0};
    flip.rot1 = {56.8f, -32.4f, 0};
    sun.node().SetLocalEuler(flip.rot0);
    sun.Add<engine::Light>();
    sun.Add<SunFromNode>();
    auto& sky = s.CreateObject("Sky", &root).Add<engine::Sky>();
    sky.top = look::kLocationPalettes[0].skyTop;
    sky.horizon = look::kLocationPalettes[0].skyHorizon;
    sky.bottom = look::kLocationPalettes[0].skyBottom;

    SceneObject& sound = s.CreateObject("Sound", &root);
    sound.Add<SoundEffects>();
    sound.Add<SoundtrackPlayer>();

    BuildHud(s, root);
    BuildScreens(s, root);

    BuildReveal(s, root, *root.FindChild("Canvas"));
    BuildMilestoneBanner(s, root);
    ConnectShowcaseView(s);
    // Last: it loads the saved level at its creation, when everything above exists.
    BuildLevelManager(s, root);
    return root;
}

const bool registered = (engine::Templates::Register(kGameScene, BuildGame), true);

}  // namespace
}  // namespace content
