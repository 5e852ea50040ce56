#pragma once
// The lost-level screen moves the game on by itself: 0.75 s after its panel shows, the
// win flag is cleared and the next level comes up behind the covering transition. The
// wait goes on when the panel hides meanwhile.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class MoneyAnimation;

class FailAnim : public engine::Component {
public:
    // Authored; not used.
    engine::Ref<MoneyAnimation> _moneyAnimation;

    static constexpr float kDelay = 0.75f;

private:
    void OnCreate() override;
    void WinAnimRoutine();

    engine::Subscription showHandler;
};
