#include "game/charging/ClickManager.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/economy/GameData.h"
#include "game/economy/StoredUpgrades.h"

void ClickManager::OnFirstFrame() {
    const GameData& data = *GameData::Default();
    poolContainer = scene().Find<PoolContainer>();
    time = StoredUpgrades::TapInterval();
    BaseTime = data.BaseChargeTime;
    StartRoutine(ClickCour());
}

void ClickManager::OnFrame() {
    if (!engine::Input::Of(scene()).PointerDown() || !isClickAvailable) return;
    SoundEffects::DoSound(scene(), SoundKeys::Click, 1.0f);
    SetAthleteSpeed(2.0f);
    timer = 0;
    // Read at every tap, so an upgrade bought since the last one applies at once.
    time = StoredUpgrades::TapInterval();
    if (Charger) Charger->time = time;
}

engine::Routine ClickManager::ClickCour() {
    while (true) {
        if (timer <= kBoostHold) {
            timer += Component::time().deltaTime;
        } else {
            // Repeated every frame outside a boost: athletes placed since then run at normal
            // speed too, and the interval cannot drift from the base value.
            if (Charger) Charger->time = BaseTime;
            SetAthleteSpeed(1.0f);
        }
        co_await engine::NextFrame();
    }
}

void ClickManager::SetAthleteSpeed(float speed) {
    if (!poolContainer) return;
    for (const engine::Ref<MergedObj>& athlete : poolContainer->MergedObjs)
        if (athlete && athlete->anim) athlete->anim->speed = speed;
}
