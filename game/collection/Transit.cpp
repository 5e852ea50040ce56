/*
 * Once the screen is covered, either loads the new location or lets NewCar take its stored
 * destination, then triggers "Open".
 */
#include "game/collection/Transit.h"

#include "engine/anim/anim_controller.h"
#include "game/collection/NewCar.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/levels/LevelManager.h"

void Transit::OpenAnim() { StartRoutine(Open()); }

void Transit::OnAnimEvent(std::string_view name) {
    if (name == "OpenAnim") OpenAnim();
}

void Transit::OnFrame() {
    // A transition without its animation (a code-built test scene) closes at once.
    engine::AnimController* anim = Get<engine::AnimController>();
    // Without a graph no animation event can call OpenAnim, so the trigger is consumed here; left
    // set, it would start another routine every frame.
    if (anim && !anim->Graph() && anim->IsTriggerSet("Close")) {
        anim->ResetTrigger("Close");
        OpenAnim();
    }
}

engine::Routine Transit::Open() {
    co_await engine::Wait(0.1f);
    if (isNewLocationLevel) {
        isNewLocationLevel = false;
        if (LevelManager* levels = LevelManager::Default()) levels->SelectLevel(GameStore::ReadInt(PrefKeys::LocationLevel), true);
    } else if (newCar) {
        newCar->isTransitAvailable = true;
    }
    // Leaves time for NewCar::OnFrame to switch screens before the opening starts.
    co_await engine::Wait(0.1f);
    if (newCar && newCar->Transit) newCar->Transit->SetTrigger("Open");
}
