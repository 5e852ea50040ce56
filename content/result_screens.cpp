// The HUD strip, money, showcase and fail screens (see result_screens.h), in reference pixels
// of the 1080 x 1920 canvas.
#include "content/result_screens.h"

#include "content/builder_names.h"
#include "content/look/hud.h"
#include "content/look/palette.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/charging/BlockClick.h"
#include "game/ui/FailAnim.h"
#include "game/ui/HUDPanel.h"
#include "game/ui/MoneyAnimation.h"
#include "game/ui/MoneyPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/RestartButton.h"
#include "game/ui/ShowcasePanel.h"

namespace content {
namespace {

// A hidden full-screen panel over a dark shade that takes every press.
SceneObject& HiddenScreen(Scene& s, SceneObject& canvas, const char* name, bool shade = true) {
    // The object comes back visible. Each builder fills it, adds its script and only then calls
    // Hide, so a new screen built on this needs that call too.
    SceneObject& o = s.CreateObject(name, &canvas);
    o.Add<engine::RectNode>().Stretch();
    o.Add<engine::UiGroup>();
    if (shade) {
        // First child of the screen, so whatever the builder adds afterwards is drawn over the
        // shade and gets its presses first.
        SceneObject& back = s.CreateObject("Shade", &o);
        back.Add<engine::RectNode>().Stretch(-40);
        back.Add<engine::Image>().color = look::kShade;
        back.Add<BlockClick>();
    }
    return o;
}

// Hiding is left to the Panel when it starts; nothing here switches the object off.
void Hide(SceneObject& screen) { screen.Add<TW::UI::Main::Panel>().SetHideOnStart(true); }

// Returns the Button rather than its object, so callers can store its address in a script's field
// and still reach the object through object().
engine::Button& CaptionButton(Scene& s, SceneObject& parent, const char* name, const char* caption, Color colour,
                              Vec2 pos, Vec2 size, float textSize = 60) {
    SceneObject& o = look::Element(s, parent, name, {0.5f, 0.5f}, pos, size);
    // Half the height as corner radius gives round ends: a 480 x 150 button gets 75. Its caption
    // box is then 450 x 130, inside the curve.
    look::Panel(o, colour, size.y / 2);
    look::Label(s, o, "Caption", caption, textSize, {0, 0}, {size.x - 30, size.y - 20});
    o.Add<BlockClick>();
    return o.Add<engine::Button>();
}

// Built without the shade, so the level stays in view and only the two buttons stop a press from
// reaching it.
void BuildHudStrip(Scene& s, SceneObject& canvas) {
    SceneObject& strip = HiddenScreen(s, canvas, "HUDPanel", false);
    auto& hud = strip.Add<HUDPanel>();
    // Spans x from -460 to -200, while FINISH spans -190 to 190. That leaves a gap of 10, so
    // widening either one means moving it as well.
    hud._switchButon = &CaptionButton(s, strip, "SwitchButton", "DONE?", look::kHudPanel, {-330, -560}, {260, 110}, 48);
    hud._finishButton = &CaptionButton(s, strip, "FinishButton", "FINISH", look::kBuy, {0, -560}, {380, 140});
    Hide(strip);
}

void BuildMoneyScreen(Scene& s, SceneObject& canvas, MoneyAnimation* coins) {
    SceneObject& screen = HiddenScreen(s, canvas, "MoneyPanel");
    look::Label(s, screen, "MoneyTitle", "LEVEL COMPLETE!", 92, {0, 420}, {1000, 130}, look::kGold);
    look::Panel(look::Element(s, screen, "MoneyCoin", {0.5f, 0.5f}, {0, 200}, {200, 200}), Color::Clear(), 0, "coin",
                look::kGold)
        .raycastTarget = false;
    auto& text = look::Label(s, screen, "MoneyText", "", 110, {0, 20}, {900, 140});
    auto& panel = screen.Add<MoneyPanel>();
    panel._moneyText = &text;
    panel._moneyAnimation = coins;
    panel._nextButton = &CaptionButton(s, screen, "NextButton", "NEXT", look::kGreen, {0, -250}, {480, 150});
    // Shares its centre with NEXT, so the two are alternatives: with both active, this later and
    // wider one (560 against 480) would cover the other.
    panel._bonusButton = &CaptionButton(s, screen, "BonusButton", "BONUS LEVEL", look::kBonus, {0, -250}, {560, 150});
    SceneObject& skip = look::Element(s, screen, "SkipButton", {0.5f, 0.5f}, {0, -420}, {420, 90});
    // The clear image keeps its raycast target on, so the whole 420 x 90 area takes the press and
    // not just the words.
    look::Panel(skip, Color::Clear(), 0);  // the press area
    // Despite its name this field holds the text; the button itself goes to _skipButton.
    panel._noThanksButton = &look::Label(s, skip, "NoThanks", "No, thanks", 46, {0, 0}, {400, 80});
    skip.Add<BlockClick>();
    panel._skipButton = &skip.Add<engine::Button>();
    Hide(screen);
}

void BuildShowcaseScreen(Scene& s, SceneObject& canvas) {
    SceneObject& screen = HiddenScreen(s, canvas, "ShowcasePanel");
    auto& panel = screen.Add<ShowcasePanel>();
    SceneObject& shine = look::Element(s, screen, "Shine", {0.5f, 0.5f}, {0, 60}, {900, 900});
    // Built before the picture, so the 900 wide shine lies behind the 740 disc and shows only
    // around it.
    panel._shineEffect = &look::Panel(shine, Color::White(), 120);
    panel._shineEffect->raycastTarget = false;
    // The picture is the turntable's view (ConnectShowcaseView) inside a disc of its stage.
    SceneObject& picture = look::Element(s, screen, "Showcase", {0.5f, 0.5f}, {0, 60}, {700, 700});
    // Each radius is half the side, which makes a circle: 370 for the gold edge and 350 for the
    // stage, leaving a gold ring 20 wide.
    look::Panel(look::Element(s, picture, "Edge", {0.5f, 0.5f}, {0, 0}, {740, 740}), look::kGold, 370).raycastTarget =
        false;
    look::Panel(look::Element(s, picture, "Stage", {0.5f, 0.5f}, {0, 0}, {700, 700}), look::kStage, 350).raycastTarget = false;
    // Half the diagonal of a 480 square is about 339, just under the stage's radius of 350. A view
    // larger than about 494 would poke its corners out.
    SceneObject& view = look::Element(s, picture, "View", {0.5f, 0.5f}, {0, 0}, {480, 480});  // corners inside the disc
    // No camera is set here; ConnectShowcaseView supplies it later.
    panel._showcase = &view.Add<engine::RawImage>();
    panel._showcase->raycastTarget = false;
    // Tinted as the stage, so the disc stays whole while the turntable is not running.
    panel._showcase->color = look::kStage;
    // Comes after the picture at the same centre, so while active it hides the middle of the view.
    SceneObject& unknown = look::Element(s, screen, "Unknown", {0.5f, 0.5f}, {0, 60}, {400, 400});
    panel._unknow = &look::Panel(unknown, look::kHudPanel, 200);
    look::Label(s, unknown, "Mark", "?", 260, {0, 0}, {380, 380});
    panel.objectHolder = &look::Element(s, screen, "ObjectHolder", {0.5f, 0.5f}, {0, 60}, {10, 10});
    panel._titel = &look::Label(s, screen, "ShowcaseTitle", "NEW CAR!", 110, {0, 560}, {1000, 150}, look::kGold);
    auto& next = CaptionButton(s, screen, "ShowcaseNext", "", look::kGreen, {0, -500}, {500, 150});
    panel._nextButton = &next;
    // CaptionButton does not hand back its label, so the text the panel needs to reach is a second
    // one made here.
    panel._continueText = &look::Label(s, next.object(), "Continue", "CONTINUE", 60, {0, 0}, {460, 110});
    Hide(screen);
}

void BuildFailScreen(Scene& s, SceneObject& canvas, MoneyAnimation* coins) {
    SceneObject& screen = HiddenScreen(s, canvas, "FailPanel");
    look::Label(s, screen, "FailTitle", "OUT OF POWER", 96, {0, 240}, {1000, 140}, look::kFailTitle);
    look::Panel(look::Element(s, screen, "FailIcon", {0.5f, 0.5f}, {0, 20}, {220, 220}), Color::Clear(), 0, "battery",
                Color::White())
        .raycastTarget = false;
    screen.Add<FailAnim>()._moneyAnimation = coins;
    auto& restartButton = CaptionButton(s, screen, "RestartButton", "RESTART", look::kBuy, {0, -260}, {460, 150});
    // A group on the button itself, apart from the screen's own, lets RestartButton act on the
    // button and its caption alone.
    auto& group = restartButton.object().Add<engine::UiGroup>();
    auto& restart = restartButton.object().Add<RestartButton>();
    restart._button = &restartButton;
    restart._group = &group;
    Hide(screen);
}

}  // namespace

// Borrows the camera that also feeds the claim panel's picture. Called before the turntable
// exists, it finds no camera and assigns null, so it has to run after BuildReveal.
void ConnectShowcaseView(Scene& s) {
    SceneObject* cam = s.FindObject("UICamera", true);
    engine::Camera* view = cam ? cam->Get<engine::Camera>() : nullptr;
    if (ShowcasePanel* panel = s.Find<ShowcasePanel>(true); panel && panel->_showcase) panel->_showcase->camera = view;
}

void BuildResultScreens(Scene& s, SceneObject& canvas) {
    // BuildStartScreen creates this animation, so it must run first; otherwise the money and fail
    // screens are both wired to null.
    MoneyAnimation* coins = s.Find<MoneyAnimation>(true);
    // The strip goes first so that the shaded screens, later children of the same canvas, cover
    // it.
    BuildHudStrip(s, canvas);
    BuildMoneyScreen(s, canvas, coins);
    BuildShowcaseScreen(s, canvas);
    BuildFailScreen(s, canvas, coins);
}

}  // namespace content
