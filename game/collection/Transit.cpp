#include "game/collection/Transit.h"

#include "engine/anim/anim_controller.h"
#include "game/collection/NewCar.h"

void Transit::OpenAnim() { StartRoutine(Open()); }

void Transit::OnAnimEvent(std::string_view name) {
    if (name == "OpenAnim") OpenAnim();
}

void Transit::OnFrame() {
    // Until the transition has its closing animation, a "Close" on a controller without a
    // graph counts as a closing that is already over.
    engine::AnimController* anim = Get<engine::AnimController>();
    if (anim && !anim->Graph() && anim->IsTriggerSet("Close")) {
        anim->ResetTrigger("Close");
        OpenAnim();
    }
}

engine::Routine Transit::Open() {
    co_await engine::Wait(0.1f);
    if (isNewLocationLevel) {
        isNewLocationLevel = false;
        if (newCar) newCar->ReloadLocation();
    } else if (newCar) {
        newCar->isTransitAvailable = true;
    }
    co_await engine::Wait(0.1f);
    if (newCar && newCar->Transit) newCar->Transit->SetTrigger("Open");
}
