#pragma once
// The tap boost. Every press of the pointer (unless a BlockClick element is under it) plays
// a tick, makes the athletes run at double speed and sets the charger's interval to the
// stored tap interval; half a second after the last counted tap the interval and the
// athletes go back to normal.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class Charger;
class PoolContainer;

class ClickManager : public engine::Component {
public:
    // Seconds since the last counted tap; stops growing once above 0.5. 1 at start: no boost.
    float timer = 1.0f;
    engine::Ref<::Charger> Charger;
    // The boosted interval, "WalkerSpeedTime" as read at the last tap.
    float time = 0;
    // The normal interval.
    float BaseTime = 0;
    // Taps count only while true (BlockClick switches it off over UI controls).
    bool isClickAvailable = true;
    engine::Ref<PoolContainer> poolContainer;

    // A boost ends in the first frame in which more than this much frame time has passed
    // since the last counted tap.
    static constexpr float kBoostHold = 0.5f;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    // Once per frame forever: counts the time since the last tap and, once the boost is
    // over, keeps the normal interval and speed in force.
    engine::Routine ClickCour();
    void SetAthleteSpeed(float speed);
};
