// The idle popup, the coin badges and the settings (see money_ui.h), in reference pixels of
// the 1080 x 1920 canvas.
#include "content/money_ui.h"

#include <string>
#include <vector>

#include "content/builder_names.h"
#include "content/look/KeepClear.h"
#include "content/look/hud.h"
#include "content/look/palette.h"
#include "engine/ui/ui.h"
#include "game/charging/BlockClick.h"
#include "game/ui/IdleCollect.h"
#include "game/ui/IdleResults.h"
#include "game/ui/MoneyAnimation.h"
#include "game/ui/Panel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartPanel.h"

namespace content {
namespace {

// A button on `o` whose click runs `f`, wired for the button's lifetime.
template <class F>
void OnClick(SceneObject& o, F f) {
    // Adds a new Button on every call, so call it once per object. The callers below capture an
    // engine::Ref and test it before use, because a detached handler can outlive the script it
    // calls.
    o.Add<engine::Button>().onClick.Subscribe(std::move(f)).Detach();
}

// A coin with its "$" amount: what MoneyAnimation flies.
SceneObject& BuildBadge(Scene& s, SceneObject* parent) {
    SceneObject& badge = s.CreateObject("MoneyBadge", parent);
    auto& r = badge.Add<engine::RectNode>();
    r.sizeDelta = {96, 96};
    look::Panel(badge, Color::Clear(), 0, "coin", look::kGold).raycastTarget = false;
    auto& amount = look::Label(s, badge, "Amount", "", 52, {0, -74}, {320, 64}, look::kGold);
    // The amount goes before it covers the balance it is paid into.
    auto& clear = badge.Add<KeepClear>();
    clear.label = &amount.object().Add<engine::UiGroup>();
    clear.of = s.FindObject("Balance", true);
    return badge;
}

IdleCollect& BuildIdlePopup(Scene& s, SceneObject& screen, SceneObject* balancePill) {
    SceneObject& layer = s.CreateObject("IdleLayer", &screen);
    layer.Add<engine::RectNode>().Stretch();

    // Covers the whole screen: nothing behind the popup takes a press while it is up.
    SceneObject& backdrop = s.CreateObject("IdleBackdrop", &layer);
    backdrop.Add<engine::RectNode>().Stretch(-40);
    auto& shade = look::Panel(backdrop, Color(0, 0, 0, 0), 0);
    backdrop.Add<BlockClick>();
    backdrop.SetActive(false);

    SceneObject& popup = look::Element(s, layer, "IdlePopup", {0.5f, 0.5f}, {0, 60}, {860, 760});
    look::Panel(popup, look::kCardEdge, 64);
    look::Panel(look::Element(s, popup, "Card", {0.5f, 0.5f}, {0, 0}, {836, 736}), look::kCard, 54).raycastTarget = false;
    look::Label(s, popup, "IdleTitle", "WELCOME BACK!", 78, {0, 270}, {780, 100});
    auto& note = look::Label(s, popup, "IdleNote", "Your athletes kept charging while you were away", 40,
                             {0, 175}, {720, 110}, look::kSoftText);
    note.wrap = true;
    look::Panel(look::Element(s, popup, "IdleCoin", {0.5f, 0.5f}, {0, 45}, {150, 150}), Color::Clear(), 0, "coin",
                look::kGold)
        .raycastTarget = false;
    auto& amount = look::Label(s, popup, "IdleAmount", "", 110, {0, -95}, {780, 130}, look::kGold);

    auto& idle = popup.Add<IdleResults>();
    idle.MoneyText = &amount;
    idle.BackgroundImage = &shade;

    auto& collect = layer.Add<IdleCollect>();
    collect.Popup = &idle;
    collect.CoinsTo = balancePill;

    SceneObject& button = look::Element(s, popup, "IdleCollectButton", {0.5f, 0.5f}, {0, -262}, {500, 150});
    look::Panel(button, look::kGreen, 75);
    look::Label(s, button, "Caption", "COLLECT", 66, {0, 0}, {460, 100});
    engine::Ref<IdleCollect> ref(&collect);
    OnClick(button, [ref] {
        if (ref) ref->Collect();
    });
    button.Add<BlockClick>();
    popup.SetActive(false);
    return collect;
}

// One switch row: an icon, the name, and a track showing ON or OFF that flips it.
template <class F>
void SwitchRow(Scene& s, SceneObject& card, const char* icon, const char* caption, const char* name, float y,
               engine::Image*& track, engine::UiText*& state, F flip) {
    // Across the row, the icon spans -318 to -222, the caption -190 to 110 and the switch 125 to
    // 335, all inside the panel's half width of 390. A wider caption box would run under the
    // switch.
    look::Panel(look::Element(s, card, std::string(caption) + "Icon", {0.5f, 0.5f}, {-270, y}, {96, 96}),
                Color::Clear(), 0, icon, Color::White())
        .raycastTarget = false;
    auto& label = look::Label(s, card, std::string(caption) + "Label", caption, 56, {-40, y}, {300, 80});
    label.alignment = engine::UiTextAlign::MiddleLeft;
    SceneObject& toggle = look::Element(s, card, name, {0.5f, 0.5f}, {230, y}, {210, 100});
    // White and "ON" are only starting values; the caller hands both pointers to SettingsPanel,
    // which needs them to show the real state.
    track = &look::Panel(toggle, Color::White(), 50);
    state = &look::Label(s, toggle, "State", "ON", 48, {0, 0}, {200, 80});
    toggle.Add<BlockClick>();
    OnClick(toggle, std::move(flip));
}

// The card with the three switches and DONE.
void BuildSettingsCard(Scene& s, SceneObject& panelObj, SettingsPanel& settings) {
    engine::Ref<SettingsPanel> ref(&settings);
    SceneObject& card = look::Element(s, panelObj, "SettingsCard", {0.5f, 0.5f}, {0, 120}, {780, 740});
    look::Panel(card, look::kCardEdge, 56);
    look::Panel(look::Element(s, card, "Card", {0.5f, 0.5f}, {0, 0}, {756, 716}), look::kCard, 46).raycastTarget = false;
    card.Add<BlockClick>();  // a press on the card between its controls is no press on the backdrop
    look::Label(s, card, "SettingsTitle", "SETTINGS", 72, {0, 280}, {700, 100});

    engine::Image* track = nullptr;
    engine::UiText* state = nullptr;
    SwitchRow(s, card, "speaker", "SOUND", "SoundToggle", 140, track, state, [ref] {
        if (ref) ref->ToggleSound();
    });
    settings.SoundTrack = track;
    settings.SoundState = state;
    SwitchRow(s, card, "note", "MUSIC", "MusicToggle", 0, track, state, [ref] {
        if (ref) ref->ToggleMusic();
    });
    settings.MusicTrack = track;
    settings.MusicState = state;
    SwitchRow(s, card, "vibrate", "VIBRATION", "VibrationToggle", -140, track, state, [ref] {
        if (ref) ref->ToggleVibration();
    });
    settings.VibrationTrack = track;
    settings.VibrationState = state;

    SceneObject& done = look::Element(s, card, "SettingsDone", {0.5f, 0.5f}, {0, -275}, {360, 110});
    look::Panel(done, look::kBuy, 55);
    look::Label(s, done, "Caption", "DONE", 56, {0, 0}, {340, 90});
    OnClick(done, [ref] {
        if (ref) ref->Close();
    });
    done.Add<BlockClick>();
}

void BuildSettings(Scene& s, SceneObject& screen) {
    // A full-screen layer that fades as one: the dim backdrop, which takes every press (a
    // press on it closes the panel), and the card with the switches.
    SceneObject& panelObj = s.CreateObject("SettingsPanel", &screen);
    panelObj.Add<engine::RectNode>().Stretch();
    // Unseen and untouchable from the start: before the panel's first frame hides it, the
    // backdrop would take the game's first presses.
    auto& group = panelObj.Add<engine::UiGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    auto& panel = panelObj.Add<TW::UI::Main::Panel>();
    panel.SetHideOnStart(true);
    auto& settings = panelObj.Add<SettingsPanel>();
    settings.SwitchOn = look::kSwitchOn;
    settings.SwitchOff = look::kSwitchOff;
    engine::Ref<SettingsPanel> ref(&settings);

    SceneObject& backdrop = s.CreateObject("SettingsBackdrop", &panelObj);
    backdrop.Add<engine::RectNode>().Stretch(-40);
    look::Panel(backdrop, look::kDimBackdrop, 0);
    OnClick(backdrop, [ref] {
        if (ref) ref->Close();
    });
    backdrop.Add<BlockClick>();

    BuildSettingsCard(s, panelObj, settings);

    // Top left, clear of the balance pill.
    SceneObject& open = look::Element(s, screen, "SettingsButton", {0, 1}, {100, -120}, {124, 124});
    look::Panel(open, look::kHudPanel, 62);
    look::Panel(look::Element(s, open, "Icon", {0.5f, 0.5f}, {0, 0}, {88, 88}), Color::Clear(), 0, "gear",
                Color::White())
        .raycastTarget = false;
    OnClick(open, [ref] {
        if (ref) ref->Toggle();
    });
    open.Add<BlockClick>();
}

// Runs during static initialisation; the comma expression only gives the registration a value to
// store. The name must match the _moneyImage given to MoneyAnimation below, or the badge template
// is not the one it asks for.
const bool registered = (engine::Templates::Register(kMoneyBadge, BuildBadge), true);

}  // namespace

void BuildStartScreen(Scene& s, SceneObject& start) {
    BuildSettings(s, start);
    // Over the start screen's own controls: while it is up, only COLLECT takes a press.
    // The coins land on the balance pill's own coin, beside the figure that rolls.
    SceneObject* pill = s.FindObject("Balance", true);
    IdleCollect& collect = BuildIdlePopup(s, start, pill ? pill->FindChild("Coin") : nullptr);

    // Badges fly above everything else of the screen: their layer is its last child.
    SceneObject& fly = s.CreateObject("MoneyFly", &start);
    fly.Add<engine::RectNode>().Stretch();
    auto& coins = fly.Add<MoneyAnimation>();
    coins._moneyTarget = &fly;
    coins._moneyImage = kMoneyBadge;
    collect.Coins = &coins;
    start.Add<StartPanel>()._moneyAnimation = &coins;
}

}  // namespace content
