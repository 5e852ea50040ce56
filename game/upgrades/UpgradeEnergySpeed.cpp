#include "game/upgrades/UpgradeEnergySpeed.h"

#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/audio/SoundEffects.h"
#include "game/economy/GameData.h"
#include "game/economy/LevelSettings.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/economy/PriceText.h"
#include "game/upgrades/UpgradeLook.h"

float UpgradeEnergySpeed::MaxMinusTime() const { return GameData::Default()->MinimumClickChargeTime; }

uint64_t UpgradeEnergySpeed::StoredPrice() const {
    return PriceService::StoredPrice(Name1, Name2, PriceService::kSpeedUpgrade);
}

void UpgradeEnergySpeed::ShowPrice() {
    if (Text) Text->text = PriceText(price);
}

void UpgradeEnergySpeed::OnFirstFrame() {
    group = Get<engine::UiGroup>();
    price = StoredPrice();
    ShowPrice();
    if (PlayerPrefs::GetFloat(PrefKeys::WalkerSpeedTime) == 0.0f)
        PlayerPrefs::SetFloat(PrefKeys::WalkerSpeedTime, GameData::Default()->ClickChargeTime);
    time = PlayerPrefs::GetFloat(PrefKeys::WalkerSpeedTime);
}

void UpgradeEnergySpeed::OnFrame() { upgrade_look::Apply(group.get(), Text.get(), MoneyService::StoredMoney() >= price); }

void UpgradeEnergySpeed::PressButton() {
    price = StoredPrice();
    MoneyService* money = MoneyService::Default();
    PriceService* prices = PriceService::Default();
    if (money && prices && money->GetMoney() >= price) {
        SoundEffects::DoSound(scene(), "Buy", 1.0f);
        time = PlayerPrefs::GetFloat(PrefKeys::WalkerSpeedTime);
        const int32_t n = PlayerPrefs::GetInt(Name3);
        // The k-th purchase raises the price by factor * k.
        prices->AddPrice(uint64_t(int64_t(factor) * (int64_t(n) + 1)), Name1, Name2, PriceService::kSpeedUpgrade);
        money->SpendMoney(price);
        // Compared with the floor before the step, so the last step may go below it; float
        // arithmetic throughout, as stored.
        if (PlayerPrefs::GetFloat(PrefKeys::WalkerSpeedTime) > MaxMinusTime()) {
            const float lowered = time - GameData::Default()->Speed.TimeCount;
            PlayerPrefs::SetFloat(PrefKeys::WalkerSpeedTime, lowered);
        }
        if (LevelSettings* level = LevelSettings::Default()) level->SaveProgress();
        PlayerPrefs::SetInt(Name3, n + 1);
        price = StoredPrice();
    }
    price = StoredPrice();
    ShowPrice();
}
