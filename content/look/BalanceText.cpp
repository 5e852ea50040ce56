#include "content/look/BalanceText.h"

#include "engine/ui/ui_text.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PlayerPrefs.h"

namespace content {

void BalanceText::OnEnabled() {
    hasShown = false;
    Show();
}

void BalanceText::OnFrame() { Show(); }

void BalanceText::Show() {
    if (!Text || !PlayerPrefs::Store()) return;
    const uint64_t money = MoneyService::StoredMoney();
    if (hasShown && money == shown) return;
    shown = money;
    hasShown = true;
    Text->text = MoneyService::AmountToString(money);
}

}  // namespace content
