/*
 * Subscribes one handler to both level events and applies the first orientation at the start.
 */
#include "game/ambient/LightRotator.h"

#include "engine/core/node.h"
#include "game/levels/LevelManager.h"

void LightRotator::OnFirstFrame() {
    if (LevelManager* levels = LevelManager::Default()) {
        onStarted_ = levels->OnLevelStarted.Subscribe([this] { LightSwitch(); });
        onLoad_ = levels->OnLevelLoad.Subscribe([this] { LightSwitch(); });
    }
    node().SetRotation(engine::Quat::Euler(rot0));
}

void LightRotator::LightSwitch() {
    const LevelManager* levels = LevelManager::Default();
    // A bonus level leaves the state alone too, so the alternation resumes where it stopped.
    if (levels && levels->isBonus) return;
    node().SetRotation(engine::Quat::Euler(state ? rot0 : rot1));
    state = !state;
}
