#include "game/ui/MoneyCounter.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_text.h"

namespace {

// The roll works on signed amounts. A balance beyond their range (the service saturates at
// the largest unsigned amount) rolls as if it stood at the largest signed one, so a huge
// balance never rolls through negative figures; the final figure is still the exact one.
int64_t Signed(uint64_t amount) {
    return int64_t(std::min<uint64_t>(amount, uint64_t(std::numeric_limits<int64_t>::max())));
}

int64_t Magnitude(int64_t v) { return v < 0 ? -v : v; }

}  // namespace

void MoneyCounter::OnCreate() { text = Get<engine::UiText>(); }

void MoneyCounter::OnEnabled() {
    MoneyService* money = MoneyService::Default();
    if (!money) return;
    if (text) text->text = MoneyService::AmountToString(money->GetMoney());
    moneyUpdates = money->UpdateMoney.Subscribe(
        [this](uint64_t sum, uint64_t updateSum) { HandleOnMoneyUpdated(sum, updateSum); });
}

void MoneyCounter::OnDisabled() { moneyUpdates.Unsubscribe(); }

void MoneyCounter::HandleOnMoneyUpdated(uint64_t sum, uint64_t updateSum) {
    StopRoutines();
    // +1: the balance went down; -1: it went up (the roll counts from the old amount).
    int32_t index = 0;
    if (sum > updateSum)
        index = 1;
    else if (sum < updateSum)
        index = -1;
    else
        return;
    StartRoutine(UpdateMoney(Signed(sum), Signed(updateSum), index, updateSum));
}

engine::Routine MoneyCounter::UpdateMoney(int64_t start, int64_t end, int32_t index, uint64_t exactEnd) {
    const int64_t addSum = start - end;
    const int64_t interval = Magnitude(addSum) <= 9 ? int64_t(index) : addSum / 10;
    int64_t Sum = 0;
    while (Sum < (addSum - interval) * index) {
        Sum = Sum + interval * index;
        if (text) text->text = MoneyService::AmountToString(double(start - Sum * index));
        co_await engine::Wait(kStepSeconds);
    }
    if (text) text->text = MoneyService::AmountToString(double(exactEnd));
}
