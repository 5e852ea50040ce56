/*
 * Fills the label from the stored balance on enabling, then from the total each update carries,
 * until disabling drops the subscription.
 */
#include "content/look/BalanceText.h"

#include "engine/ui/ui_text.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PlayerPrefs.h"

namespace content {

void BalanceText::OnEnabled() {
    if (PlayerPrefs::Store()) Show(MoneyService::StoredMoney());
    // With no default service the first text simply stays.
    if (MoneyService* money = MoneyService::Default())
        updates = money->UpdateMoney.Subscribe([this](uint64_t, uint64_t updateSum) { Show(updateSum); });
}

void BalanceText::OnDisabled() { updates.Unsubscribe(); }

void BalanceText::Show(uint64_t money) {
    if (Text) Text->text = MoneyService::AmountToString(money);
}

}  // namespace content
