/*
 * Sells income steps without a limit: the price is loaded on the first frame, its colour follows
 * the stored balance each frame, and a press goes through the shared Purchase before the text is
 * redrawn.
 */
#include "game/upgrades/UpgradeMoney.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceText.h"
#include "game/economy/StoredUpgrades.h"
#include "game/upgrades/UpgradeEffectPopup.h"
#include "game/upgrades/UpgradeLook.h"

void UpgradeMoney::ShowPrice() {
    if (Text) Text->text = PriceText(price);
}

void UpgradeMoney::OnFirstFrame() {
    group = Get<engine::UiGroup>();
    price = StoredPrice();
    ShowPrice();
    moneyMultiplier = StoredUpgrades::Multiplier();
}

void UpgradeMoney::OnFrame() { upgrade_look::Apply(group.get(), Text.get(), MoneyService::StoredMoney() >= price); }

void UpgradeMoney::PressButton() {
    const bool bought = Purchase(true, [this] {
        // Read again at the press, so the step adds to what is stored now, not to the first
        // frame's value.
        moneyMultiplier = StoredUpgrades::Multiplier();
        // No upper limit; float arithmetic, as stored.
        const float raised = moneyMultiplier + GameData::Default()->Money.MoneyMultiplierCount;
        GameStore::WriteFloat(PrefKeys::MoneyMultiplier, raised);
    });
    if (bought && Popup) Popup->Show(EffectText(GameData::Default()->Money.MoneyMultiplierCount));
    // Redrawn after a refusal too, since Purchase reads the price afresh either way.
    ShowPrice();
}

// Rounding to tenths of a percent first absorbs float error: 0.05 gives 50, divisible by 10, so
// "+5%"; 0.025 gives 25, so "+2.5%".
std::string UpgradeMoney::EffectText(float step) {
    // Whole percents as they are; a finer step with one decimal ("+2.5%").
    const double tenths = std::round(double(step) * 1000.0);
    char buf[32];
    if (std::fmod(tenths, 10.0) == 0.0)
        std::snprintf(buf, sizeof buf, "+%.0f%%", tenths / 10.0);
    else
        std::snprintf(buf, sizeof buf, "+%.1f%%", tenths / 10.0);
    return buf;
}
