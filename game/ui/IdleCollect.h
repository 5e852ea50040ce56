#pragma once
// Greets a player who comes back with what the board earned while they were away: the
// idle popup shows the money owed whenever there is some, and COLLECT pays it into the
// balance while coins fly from the popup to the balance pill.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class IdleResults;
class MoneyAnimation;

class IdleCollect : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    engine::Ref<IdleResults> Popup;
    engine::Ref<MoneyAnimation> Coins;
    // Where the coins fly to (the balance pill).
    engine::Ref<engine::SceneObject> CoinsTo;

    // The COLLECT button: pays, closes the popup, sends the coins.
    void Collect();

    // Coins sent per collect; the amount is shared out among them.
    static constexpr int kCoins = 5;
    static constexpr float kCoinGap = 0.08f;

private:
    void OnFrame() override;

    uint64_t shown = 0;
};
