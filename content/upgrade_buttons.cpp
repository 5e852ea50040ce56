// The upgrade buttons (see upgrade_buttons.h). Same make-up as BUY: a rounded panel with a
// UI group (which the upgrade dims when the price is out of reach), an icon, a caption and
// the price; the click calls the upgrade's PressButton.
#include "content/upgrade_buttons.h"

#include <string>
#include <vector>

#include "content/builder_names.h"
#include "content/look/hud.h"
#include "content/look/palette.h"
#include "engine/ui/ui.h"
#include "game/charging/BlockClick.h"
#include "game/upgrades/UpgradeEffectPopup.h"
#include "game/upgrades/UpgradeEnergySpeed.h"
#include "game/upgrades/UpgradeMoney.h"

namespace content {
namespace {

constexpr Vec2 kButtonSize{250, 250};
// Beside BUY (420 x 300, its bottom edge 60 above the screen's): centred on its middle.
constexpr float kButtonX = 385;
constexpr float kButtonY = 85;  // bottom edge

engine::Image& Icon(Scene& s, SceneObject& parent, std::string name, const char* icon, Color colour, Vec2 pos, Vec2 size) {
    auto& img = look::Panel(look::Element(s, parent, std::move(name), {0.5f, 0.5f}, pos, size), Color::Clear(), 0, icon, colour);
    img.raycastTarget = false;
    return img;
}

engine::UiText& Text(Scene& s, SceneObject& parent, std::string name, std::string text, float size, Vec2 pos) {
    return look::Label(s, parent, std::move(name), std::move(text), size, pos, {kButtonSize.x, size * 1.3f});
}

// A rounded button with its caption and price text; the upgrade's PressButton is its click.
template <class Upgrade>
Upgrade& UpgradeButton(Scene& s, SceneObject& canvas, const char* name, const char* priceName, const char* caption,
                       Color colour, float x) {
    look::ButtonBacking(s, canvas, {0.5f, 0}, {x, kButtonY}, kButtonSize, 64);
    SceneObject& o = look::Element(s, canvas, name, {0.5f, 0}, {x, kButtonY}, kButtonSize);
    look::Panel(o, colour, 64);
    o.Add<engine::UiGroup>();
    auto& button = o.Add<engine::Button>();
    Text(s, o, "Caption", caption, 36, {0, -28});
    look::PriceTag(s, o, {0, -84}, {200, 60});
    auto& price = Text(s, o, priceName, "", 46, {0, -84});
    auto& upgrade = o.Add<Upgrade>();
    upgrade.Text = &price;
    look::PressOnClick(button, upgrade);
    return upgrade;
}

// "IncomePopup": what an income purchase did, rising from over the button onto the board.
UpgradeEffectPopup& EffectPopup(Scene& s, SceneObject& canvas, float x) {
    SceneObject& o = look::Element(s, canvas, "IncomePopup", {0.5f, 0}, {x - 40, kButtonY + kButtonSize.y + 60}, {320, 110});
    o.Add<engine::UiGroup>();
    auto& popup = o.Add<UpgradeEffectPopup>();
    popup.Text = &look::Label(s, o, "Text", "", 92, {0, 0}, {320, 110}, look::kIncomeGlow);
    o.SetActive(false);
    return popup;
}

}  // namespace

void BuildUpgradeButtons(Scene& s, SceneObject& canvas) {
    // It shortens the charge interval while the player taps: a tapping hand with a bolt.
    auto& speed = UpgradeButton<UpgradeEnergySpeed>(s, canvas, "UpgradeSpeedButton", "SpeedPrice", "TAP SPEED",
                                                    look::kSpeedButton, -kButtonX);
    Icon(s, speed.object(), "Icon", "hand", Color::White(), {-14, 48}, {112, 112});
    Icon(s, speed.object(), "Bolt", "bolt", look::kGold, {46, 70}, {76, 76});

    auto& income = UpgradeButton<UpgradeMoney>(s, canvas, "UpgradeMoneyButton", "IncomePrice", "INCOME",
                                               look::kGreen, kButtonX);
    Icon(s, income.object(), "Icon", "coin", look::kGold, {-12, 50}, {112, 112});
    Icon(s, income.object(), "Arrow", "arrowUp", Color::White(), {44, 78}, {64, 64});
    income.Popup = &EffectPopup(s, canvas, kButtonX);

    // Pressing a button of the HUD is not a tap on the station.
    std::vector<engine::Button*> buttons;
    canvas.FindAllInChildren(buttons, true);
    for (engine::Button* b : buttons)
        if (!b->Get<BlockClick>()) b->object().Add<BlockClick>();
}

}  // namespace content
