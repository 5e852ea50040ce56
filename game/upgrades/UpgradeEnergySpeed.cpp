#include "game/upgrades/UpgradeEnergySpeed.h"

#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceText.h"
#include "game/economy/StoredUpgrades.h"
#include "game/upgrades/UpgradeLook.h"

float UpgradeEnergySpeed::MaxMinusTime() const { return GameData::Default()->MinimumClickChargeTime; }

bool UpgradeEnergySpeed::IsMax() const { return !(StoredUpgrades::TapInterval() > MaxMinusTime()); }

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
    Purchase(!IsMax(), [this] {
        time = StoredUpgrades::TapInterval();
        // Compared with the floor before the step, so the last step may go below it; float
        // arithmetic throughout, as stored. Above the floor here, or the press was refused.
        const float lowered = time - GameData::Default()->Speed.TimeCount;
        GameStore::WriteFloat(PrefKeys::WalkerSpeedTime, lowered);
    });
    ShowPrice();
}
