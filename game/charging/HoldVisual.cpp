#include "game/charging/HoldVisual.h"

#include "engine/core/time.h"

void HoldVisual::StartHolding(float time) {
    // A hidden indicator runs no routine; showing it is part of starting a fill.
    if (!object().ActiveSelf()) object().SetActive(true);
    StartRoutine(Holding(time));
}

void HoldVisual::StopHolding() {
    StopRoutines();
    object().SetActive(false);
}

engine::Routine HoldVisual::Holding(float time) {
    const int n = int(segments.size());
    float remaining = time;
    const float per = time / float(n + 1);
    int thresholds = n + 1;
    int lit = 0;
    while (true) {
        if (!(remaining > 0)) {
            object().SetActive(false);
            co_return;
        }
        remaining -= Component::time().deltaTime;
        // At most one segment per frame: segment k lights once the remaining time has
        // fallen to per * (n + 2 - k).
        if (remaining <= per * float(thresholds) && lit < n) {
            if (engine::SceneObject* s = segments[size_t(lit)].get()) s->SetActive(true);
            thresholds -= 1;
            lit += 1;
        }
        co_await engine::NextFrame();
    }
}

void HoldVisual::OnDisabled() {
    for (const engine::Ref<engine::SceneObject>& s : segments)
        if (s) s->SetActive(false);
}
