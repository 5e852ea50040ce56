#include "game/ui/MoneyCounter.h"

#include <algorithm>
#include <cmath>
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

// The hundredths of its unit the amount reads as, rounded; false when the amount lies so
// close to a rounding boundary (or to zero) that the text might fall either side, so only
// building it tells. The margin is far beyond the error of the division and of the fifteen
// digits the text is built from, so two amounts that agree here read the same.
bool ShownCell(double amount, uint64_t unit, double& cell) {
    if (!std::isfinite(amount)) return false;
    const double hundredths = amount / double(unit) * 100.0;
    cell = std::floor(hundredths + 0.5);
    constexpr double kMargin = 1e-6;
    return cell != 0 && hundredths - (cell - 0.5) > kMargin && (cell + 0.5) - hundredths > kMargin;
}

}  // namespace

void MoneyCounter::OnCreate() { text = Get<engine::UiText>(); }

void MoneyCounter::OnEnabled() {
    MoneyService* money = MoneyService::Default();
    if (!money) return;
    if (text) text->text = MoneyService::AmountToString(money->GetMoney());
    shownUnit = 0;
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
        Show(double(start - Sum * index));
        co_await engine::Wait(kStepSeconds);
    }
    Show(double(exactEnd));
}

void MoneyCounter::Show(double amount) {
    if (!text) return;
    // Twelve athletes paying in one tick each start a roll from a balance a little higher;
    // most of those read the same on the label.
    const uint64_t unit = MoneyService::AmountUnit(amount);
    double cell = 0;
    const bool known = ShownCell(amount, unit, cell);
    if (known && unit == shownUnit && cell == shownCell && text->text == shownText) return;
    text->text = MoneyService::AmountToString(amount);
    shownUnit = known ? unit : 0;
    shownCell = cell;
    shownText = text->text;
}
