// The game's screens, over the HUD:
//
//   Screens                 canvas (drawn over the HUD), UIManager
//     StartPanel            the screen of play: the HUD underneath is the game; the
//                           settings, the idle popup, the flying coins
//     TutorialPanel         the lessons
//       Tutorial            Tutorial + its animation (which hint is up, when the banner shows)
//         TutorialBanner    the banner's backdrop, with its text
//         BuyHint           a tapping hand on BUY
//         StationHint       a tapping hand on the charging station
//         MergeHint         a hand swiping from one athlete onto its equal
//     Hints                 IdleMergeHint, SendHint: the nudges of play, over the lessons
//       IdleMergeHint       a hand swiping over a pair that could merge, after a while idle
//       SendHint            a hand tapping TAP TO SEND on the player's first full car
//     HUDPanel, MoneyPanel, ShowcasePanel, FailPanel
//                           the finish strip and the end-of-level screens, hidden: no flow of
//                           this game wins a level
//     LoadingPanel          the game's name and a progress bar, until loading hands over
//     PromoHand             a hand on the pointer for promotional captures (showPromoCursor)
//   Transition              LevelTransitionEffect (moves onto the main camera)
#include "content/screens.h"

#include <functional>
#include <memory>

#include "content/builder_names.h"
#include "content/level_layout.h"
#include "content/look/LoadingBar.h"
#include "content/look/SafeAreaShift.h"
#include "content/look/SwipeSpan.h"
#include "content/look/ScreenFollower.h"
#include "content/look/hud.h"
#include "content/money_ui.h"
#include "content/result_screens.h"
#include "content/look/palette.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/core/node.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui.h"
#include "game/board/CellManager.h"
#include "game/board/LevelSettings.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/MergedObj.h"
#include "game/charging/BlockClick.h"
#include "game/charging/Charger.h"
#include "game/ui/FloatingHand.h"
#include "game/ui/FloatingHandStatic.h"
#include "game/ui/FloatingHandSwiping.h"
#include "game/ui/IdleMergeHint.h"
#include "game/ui/LevelTransitionEffect.h"
#include "game/ui/Panel.h"
#include "game/ui/SendHint.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UILoadingPanel.h"
#include "game/ui/UIManager.h"

namespace content {
namespace {

using TW::UI::Main::Panel;

// A full-screen element with a UI group: what a panel is made of.
SceneObject& Screen(Scene& s, SceneObject& parent, const char* name) {
    SceneObject& o = s.CreateObject(name, &parent);
    o.Add<engine::RectNode>().Stretch();
    o.Add<engine::UiGroup>();
    return o;
}

// A hand icon whose tip is at the element's place; the dip moves the pivot along it.
SceneObject& HandImage(Scene& s, SceneObject& parent, const char* name) {
    SceneObject& hand = look::Element(s, parent, name, {0.5f, 0.5f}, {0, 0}, {170, 170});
    hand.Get<engine::RectNode>()->pivot = {0.35f, 0.72f};
    look::Panel(hand, Color::Clear(), 0, "handOutlined", Color::White()).raycastTarget = false;
    return hand;
}

// The lessons' animation: which hint is up, and when the banner comes back. Each lesson's
// banner shows a moment after its hint moves, so a purchase visibly clears the old one.
std::shared_ptr<const engine::AnimGraph> TutorialGraph() {
    static const std::shared_ptr<const engine::AnimGraph> graph = [] {
        auto pose = [](bool buy, bool station, bool merge) {
            auto clip = std::make_shared<engine::AnimClip>(0.6f);
            clip->Active("BuyHint", {{0, buy}});
            clip->Active("StationHint", {{0, station}});
            clip->Active("MergeHint", {{0, merge}});
            for (const char* hint : {"BuyHint", "StationHint", "MergeHint"})
                clip->Scale(hint, {{0, {0.6f, 0.6f, 0.6f}}, {0.25f, {1.08f, 1.08f, 1.08f}}, {0.4f, {1, 1, 1}}});
            // The banner pops in as its text comes (the events below, at 0.4 s).
            clip->Scale("TutorialBanner", {{0.4f, {0.85f, 0.85f, 1}}, {0.5f, {1.05f, 1.05f, 1}}, {0.6f, {1, 1, 1}}});
            return clip;
        };
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Buy", pose(true, false, false)).Event(0.4f, "OnBuyText");
        g->AddState("Click", pose(false, true, false)).Event(0.4f, "OnClickText");
        g->AddState("BuyAgain", pose(true, false, false)).Event(0.4f, "OnBuyText");
        g->AddState("Merge", pose(false, false, true)).Event(0.4f, "OnMergeText");
        g->AddState("Done", pose(false, false, false)).Event(0, "OffText");
        g->AddTransition("Buy", "Click").Trigger("MoveToClick");
        g->AddTransition("Click", "BuyAgain").Trigger("EndFirstStep");
        // The second purchase can come before the tap lesson has noticed the money for it.
        g->AddTransition("Click", "Merge").Trigger("TutorialClick");
        g->AddTransition("BuyAgain", "Merge").Trigger("TutorialClick");
        g->AddAnyTransition("Done").Trigger("Merged");
        return g;
    }();
    return graph;
}

// The first two athletes of one level on the board (the later-placed first: the swipe
// carries it onto the other), a little above their heads.
bool EqualPair(Scene& s, Vec3& from, Vec3& to) {
    const CellManager* board = s.Find<CellManager>();
    if (!board) return false;
    std::vector<const MergedObj*> athletes;
    for (const auto& line : board->Lines)
        if (line)
            for (const auto& a : line->objs)
                if (a && a->object().ActiveInScene()) athletes.push_back(a.get());
    for (size_t i = 0; i < athletes.size(); ++i)
        for (size_t j = i + 1; j < athletes.size(); ++j)
            if (athletes[i]->WalkerLevel == athletes[j]->WalkerLevel) {
                from = athletes[j]->node().Position() + Vec3{0, 0.9f, 0};
                to = athletes[i]->node().Position() + Vec3{0, 0.9f, 0};
                return true;
            }
    return false;
}

bool Station(Scene& s, Vec3& out) {
    const Charger* charger = s.Find<Charger>();
    if (!charger) return false;
    out = charger->node().Position() + Vec3{0, 1.1f, 0};
    return true;
}

// The middle of the open court between the board's far line and the front of the station's
// plaza, on the ground.
bool OverTheCourt(Scene& s, Vec3& out) {
    const Charger* charger = s.Find<Charger>();
    if (!charger) return false;
    out = charger->node().Position() + (kCourtCentre - kChargerPosition);
    return true;
}

// A hand swiping from one world point onto another, wherever the camera shows them.
using Span = std::function<bool(Scene&, Vec3& from, Vec3& to)>;
SceneObject& SwipeHint(Scene& s, SceneObject& parent, const char* name, Span ends) {
    SceneObject& hint = look::Element(s, parent, name, {0.5f, 0.5f}, {0, 0}, {10, 10});
    hint.Add<ScreenFollower>().target = [ends](Scene& sc, Vec3& out) {
        Vec3 a, b;
        if (!ends(sc, a, b)) return false;
        out = (a + b) * 0.5f;
        return true;
    };
    SceneObject& track = look::Element(s, hint, "Track", {0.5f, 0.5f}, {0, 0}, {10, 10});
    SceneObject& swipe = look::Element(s, track, "Swipe", {0.5f, 0.5f}, {0, 0}, {170, 170});
    swipe.Get<engine::RectNode>()->pivot = {0.35f, 0.72f};
    swipe.Add<engine::UiGroup>();
    swipe.Add<FloatingHandSwiping>();
    SceneObject& hand = look::Element(s, swipe, "Hand", {0.5f, 0.5f}, {0, 0}, {170, 170});
    look::Panel(hand, Color::Clear(), 0, "handOutlined", Color::White()).raycastTarget = false;
    auto& span = track.Add<SwipeSpan>();
    span.ends = std::move(ends);
    span.hand = &hand;
    return hint;
}

// Just under the right end of the full battery on the current station's control, as it
// bounces: the hand taps the control from below, clear of its words and figures.
bool UnderTheBattery(Scene&, Vec3& out) {
    const LevelSettings* level = LevelSettings::Default();
    const Charger* charger = level ? level->CurrentCharger.get() : nullptr;
    if (!charger || !charger->ChargingText) return false;
    out = charger->ChargingText->node().TransformPoint({0.86f, -0.26f, -0.2f});
    return true;
}

// The nudges of play: a layer of its own over the lessons, each hint shown by its component.
void BuildHints(Scene& s, SceneObject& canvas) {
    SceneObject& layer = Screen(s, canvas, "Hints");
    layer.Get<engine::UiGroup>()->blocksRaycasts = false;

    auto& idle = layer.Add<IdleMergeHint>();
    engine::Ref<IdleMergeHint> ref(&idle);
    idle.Hand = &SwipeHint(s, layer, "IdleMergeHint", [ref](Scene&, Vec3& from, Vec3& to) {
        return ref && ref->Ends(from, to);
    });

    auto& send = layer.Add<SendHint>();
    SceneObject& tap = look::Element(s, layer, "SendHint", {0.5f, 0.5f}, {0, 0}, {10, 10});
    tap.Add<ScreenFollower>().target = UnderTheBattery;
    HandImage(s, tap, "Hand").Add<FloatingHandStatic>();
    send.Hand = &tap;
    idle.SendHand = &send;
}

Tutorial& BuildTutorial(Scene& s, SceneObject& panel) {
    SceneObject& root = s.CreateObject("Tutorial", &panel);
    root.Add<engine::RectNode>().Stretch();
    auto& tutorial = root.Add<Tutorial>();
    auto& lessons = root.Add<engine::AnimController>();
    // The reveal and the collection switch the lessons' panel off and on again; the lesson
    // the player is in must still be there when they come back.
    lessons.keepStateOnDisable = true;

    // The banner: a dark rounded strip with bold text over the open court between the
    // station's plaza and the board, where it hides neither the lights over the plaza nor
    // the car's charge-complete control, in every window shape.
    SceneObject& banner = look::Element(s, root, "TutorialBanner", {0.5f, 0.5f}, {0, 0}, {860, 100});
    look::Panel(banner, look::kBannerBack, 50).raycastTarget = false;
    auto& text = look::Label(s, banner, "TutorialText", Tutorial::BUY, 54, {0, 0}, {820, 84});
    banner.Add<ScreenFollower>().target = OverTheCourt;
    tutorial.BackGround = &banner;
    tutorial.Text = &text;

    // On BUY: the button sits at the bottom centre, 300 high.
    SceneObject& buy = look::Element(s, root, "BuyHint", {0.5f, 0}, {150, 170}, {10, 10});
    buy.Add<SafeAreaShift>();  // with the button
    HandImage(s, buy, "Hand").Add<FloatingHandStatic>();

    SceneObject& station = look::Element(s, root, "StationHint", {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& onStation = station.Add<ScreenFollower>();
    onStation.target = Station;
    HandImage(s, station, "Hand").Add<FloatingHandStatic>();

    SwipeHint(s, root, "MergeHint", EqualPair);
    // Last: the animation binds to the hints by name.
    lessons.SetGraph(TutorialGraph());
    return tutorial;
}

UILoadingPanel& BuildLoading(Scene& s, SceneObject& canvas) {
    SceneObject& panel = Screen(s, canvas, "LoadingPanel");
    // Opaque, and it takes every press: nothing under it is playable yet.
    SceneObject& back = s.CreateObject("Backdrop", &panel);
    back.Add<engine::RectNode>().Stretch(-4);
    back.Add<engine::Image>().color = look::kLoadingTop;
    back.Add<BlockClick>();

    SceneObject& badge = look::Element(s, panel, "Badge", {0.5f, 0.5f}, {0, 330}, {300, 300});
    look::Panel(badge, look::kGold, 150, "bolt", Color::White()).raycastTarget = false;
    look::Label(s, panel, "GameTitle", "VOLTMERGE", 150, {0, 60}, {1000, 190});
    look::Label(s, panel, "Tagline", "Merge athletes. Charge cars.", 54, {0, -70}, {1000, 80});

    SceneObject& bar = look::Element(s, panel, "LoadingBar", {0.5f, 0.5f}, {0, -330}, {720, 56});
    look::Panel(bar, look::kBarBack, 28).raycastTarget = false;
    SceneObject& fill = s.CreateObject("Fill", &bar);
    fill.Add<engine::RectNode>().Stretch(8);
    auto& fillImage = look::Panel(fill, look::kGold, 20);
    fillImage.raycastTarget = false;
    fillImage.fillAmount = 0;
    look::Label(s, panel, "LoadingText", "LOADING...", 44, {0, -420}, {600, 70});
    auto& loading = panel.Add<UILoadingPanel>();
    panel.Add<LoadingBar>().fill = &fillImage;  // after the panel: it listens to its hiding
    // A slower fade than the other screens: the game comes up from under it.
    loading._animDuration = 0.6f;
    return loading;
}

void BuildTransition(Scene& s, SceneObject& root) {
    SceneObject& fx = s.CreateObject("Transition", &root);
    auto& effect = fx.Add<LevelTransitionEffect>();
    auto& back = s.CreateObject("Back", &fx).Add<engine::SpriteRenderer>();
    back.color = look::kHudOutline;
    effect._back = &back;
    effect._hole = &s.CreateObject("Hole", &fx).Add<engine::SpriteMask>();
}

}  // namespace

void BuildScreens(Scene& s, SceneObject& root) {
    SceneObject& canvas = s.CreateObject("Screens", &root);
    canvas.Add<engine::Canvas>().sortingOrder = look::kScreensCanvas;

    SceneObject& start = Screen(s, canvas, "StartPanel");
    auto& startPanel = start.Add<Panel>();
    startPanel.SetHideOnStart(true);
    BuildStartScreen(s, start);

    SceneObject& lessons = Screen(s, canvas, "TutorialPanel");
    auto& tutorialPanel = lessons.Add<Panel>();
    tutorialPanel.SetHideOnStart(true);
    BuildTutorial(s, lessons);
    BuildHints(s, canvas);

    BuildResultScreens(s, canvas);
    UILoadingPanel& loading = BuildLoading(s, canvas);

    SceneObject& promo = look::Element(s, canvas, "PromoHand", {0.5f, 0.5f}, {0, 0}, {10, 10});
    promo.SetActive(false);
    HandImage(s, promo, "Hand").Add<FloatingHand>();

    auto& ui = canvas.Add<TW::UI::Main::UIManager>();
    ui._startPanel = &startPanel;
    ui._tutorialPanel = &tutorialPanel;
    ui._loadingPanel = &loading;
    ui.Hand = &promo;

    BuildTransition(s, root);
}

}  // namespace content
