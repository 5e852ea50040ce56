#include "game/upgrades/UpgradeEnergySpeed.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/audio/PressShake.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/economy/PriceText.h"
#include "game/economy/StoredUpgrades.h"
#include "game/upgrades/UpgradeLook.h"
#include "game/upgrades/UpgradePurchase.h"

float UpgradeEnergySpeed::MaxMinusTime() const { return GameData::Default()->MinimumClickChargeTime; }

bool UpgradeEnergySpeed::IsMax() const { return !(StoredUpgrades::TapInterval() > MaxMinusTime()); }

uint64_t UpgradeEnergySpeed::StoredPrice() const {
    return PriceService::StoredPrice(Name1, Name2, PriceService::kSpeedUpgrade);
}

void UpgradeEnergySpeed::ShowPrice() {
    if (Text) Text->text = IsMax() ? kMaxText : PriceText(price);
}

void UpgradeEnergySpeed::OnFirstFrame() {
    group = Get<engine::UiGroup>();
    price = StoredPrice();
    ShowPrice();
    time = StoredUpgrades::TapInterval();
}

void UpgradeEnergySpeed::OnFrame() {
    if (IsMax())
        upgrade_look::ApplyMax(group.get(), Text.get());
    else
        upgrade_look::Apply(group.get(), Text.get(), MoneyService::StoredMoney() >= price);
}

void UpgradeEnergySpeed::PressButton() {
    const UpgradePriceKeys keys{Name1, Name2, Name3, factor, PriceService::kSpeedUpgrade};
    const bool bought = PurchaseUpgrade(scene(), keys, !IsMax(), price, [this] {
        time = StoredUpgrades::TapInterval();
        // Compared with the floor before the step, so the last step may go below it; float
        // arithmetic throughout, as stored. Above the floor here, or the press was refused.
        const float lowered = time - GameData::Default()->Speed.TimeCount;
        GameStore::WriteFloat(PrefKeys::WalkerSpeedTime, lowered);
    });
    if (!bought) PressShake::Refuse(object());  // short of money, or at MAX
    ShowPrice();
}
