/*
 * Runs all checks before the first side effect, so a refusal plays no sound and changes neither
 * price, balance nor upgrade.
 */
#include "game/upgrades/UpgradePurchase.h"

#include "game/audio/Haptics.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/board/LevelSettings.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PriceService.h"

bool PurchaseUpgrade(engine::Scene& scene, const UpgradePriceKeys& keys, bool allowed, uint64_t& price,
                     const std::function<void()>& takeStep) {
    price = PriceService::StoredPrice(keys.price1, keys.price2, keys.kind);  // the press's one read
    MoneyService* money = MoneyService::Default();
    PriceService* prices = PriceService::Default();
    // A balance equal to the price is enough.
    if (!money || !prices || !allowed || money->GetMoney() < price) return false;
    SoundEffects::DoSound(scene, SoundKeys::Buy, 1.0f);
    SoundEffects::DoSound(scene, SoundKeys::Upgrade, 1.0f);
    Haptics::Pulse(Haptics::kPurchase);
    // The next line overwrites price with the raised one; if 100 becomes 111, 100 must still be
    // spent.
    const uint64_t paid = price;
    price = prices->RaisePrice(paid, keys.factor, keys.price1, keys.price2, keys.count);
    money->SpendMoney(paid);
    takeStep();
    // Last, so that the checkpoint follows the new price, balance and step.
    if (LevelSettings* level = LevelSettings::Default()) level->Checkpoint();
    return true;
}
