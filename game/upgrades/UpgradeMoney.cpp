/*
 * Sells increases of the stored income multiplier. The flow runs from the stored values to the
 * cached price and label, then through PressButton back to the store; the per-frame tint uses the
 * cached price, which changes only on the first frame and on a press.
 */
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
#include "game/economy/StoredUpgrades.h"
#include "game/upgrades/UpgradeLook.h"

uint64_t UpgradeMoney::StoredPrice() const {
    return PriceService::StoredPrice(Name1, Name2, PriceService::kIncomeUpgrade);
}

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
    price = StoredPrice();  // the press's one read; a purchase knows the next price
    MoneyService* money = MoneyService::Default();
    PriceService* prices = PriceService::Default();
    // Without either service, or with too little money, the press only refreshes the label.
    if (money && prices && money->GetMoney() >= price) {
        SoundEffects::DoSound(scene(), "Buy", 1.0f);
        // Read again so that the step adds to what is stored now, not to the value from the first
        // frame.
        moneyMultiplier = StoredUpgrades::Multiplier();
        const uint64_t paid = price;
        price = prices->RaisePrice(paid, factor, Name1, Name2, Name3);
        money->SpendMoney(paid);
        // No upper limit; float arithmetic, as stored.
        const float raised = moneyMultiplier + GameData::Default()->Money.MoneyMultiplierCount;
        // Steps add up and do not compound: from 1 with a step of 0.5, purchases store 1.5, then
        // 2.
        PlayerPrefs::SetFloat(PrefKeys::MoneyMultiplier, raised);
        // Comes last, after the price, balance and multiplier have been updated.
        if (LevelSettings* level = LevelSettings::Default()) level->Checkpoint();
    }
    ShowPrice();
}
