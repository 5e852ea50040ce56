#include "game/upgrades/UpgradeMoney.h"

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

uint64_t UpgradeMoney::StoredPrice() const {
    return PriceService::StoredPrice(Name1, Name2, PriceService::kIncomeUpgrade);
}

void UpgradeMoney::ShowPrice() {
    if (Text) Text->text = PriceText(price);
}

void UpgradeMoney::OnFirstFrame() {
    if (PlayerPrefs::GetFloat(PrefKeys::MoneyMultiplier) == 0.0f)
        PlayerPrefs::SetFloat(PrefKeys::MoneyMultiplier, GameData::Default()->Money.initialMoneyMultiplier);
    group = Get<engine::UiGroup>();
    price = StoredPrice();
    ShowPrice();
    moneyMultiplier = PlayerPrefs::GetFloat(PrefKeys::MoneyMultiplier);
}

void UpgradeMoney::OnFrame() { upgrade_look::Apply(group.get(), Text.get(), MoneyService::StoredMoney() >= price); }

void UpgradeMoney::PressButton() {
    price = StoredPrice();
    MoneyService* money = MoneyService::Default();
    PriceService* prices = PriceService::Default();
    if (money && prices && money->GetMoney() >= price) {
        SoundEffects::DoSound(scene(), "Buy", 1.0f);
        moneyMultiplier = PlayerPrefs::GetFloat(PrefKeys::MoneyMultiplier);
        const int32_t n = PlayerPrefs::GetInt(Name3);
        prices->AddPrice(uint64_t(int64_t(factor) * (int64_t(n) + 1)), Name1, Name2, PriceService::kIncomeUpgrade);
        money->SpendMoney(price);
        // No upper limit; float arithmetic, as stored.
        const float raised = moneyMultiplier + GameData::Default()->Money.MoneyMultiplierCount;
        PlayerPrefs::SetFloat(PrefKeys::MoneyMultiplier, raised);
        if (LevelSettings* level = LevelSettings::Default()) level->SaveProgress();
        PlayerPrefs::SetInt(Name3, n + 1);
        price = StoredPrice();
    }
    price = StoredPrice();
    ShowPrice();
}
