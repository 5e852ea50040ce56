#pragma once
// The balance on a UI label, rolling from the old amount to the new one whenever the money
// service reports a change.
//
// A change of D steps by s = D / 10 (truncated; one unit below 10): the label shows the old
// amount moved by s, 2s, 3s, ... (the first in the frame of the change, then one every
// 0.03 s of game time) for as long as the offset before the step is below D - s, then the
// new amount. 1000 -> 1100 shows 1.01K, 1.02K, ... 1.09K, then 1.1K. A new change stops the
// roll where it stands and rolls from its own old amount, not from the label.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/economy/MoneyService.h"

namespace engine {
class UiText;
}

class MoneyCounter : public engine::Component {
public:
    // Authored; nothing here reads it.
    bool _coinRight = false;

    // The money service's notification: the balance before and after the change.
    void HandleOnMoneyUpdated(uint64_t sum, uint64_t updateSum);

    static constexpr float kStepSeconds = 0.03f;

private:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Routine UpdateMoney(int64_t start, int64_t end, int32_t index, uint64_t exactEnd);
    // Puts the amount on the label, building its text only when it would read differently.
    void Show(double amount);

    // What Show last wrote: the amount's unit, its hundredths of that unit rounded, and the
    // text, so that a label someone else wrote to is always written again.
    uint64_t shownUnit = 0;
    double shownCell = 0;
    std::string shownText;

    engine::Ref<engine::UiText> text;
    // Held while enabled; dropping it (disable, destroy) ends the listening.
    engine::Subscription moneyUpdates;
};
