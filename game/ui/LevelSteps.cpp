/*
 * Supplies the steps that change the level and then put the interface and camera back at Start; a
 * missing manager or system is skipped.
 */
#include "game/ui/LevelSteps.h"

#include "game/levels/LevelManager.h"
#include "game/ui/CameraSystem.h"
#include "game/ui/UIManager.h"

namespace TW::UI::Main {
namespace {

void BackToStart() {
    if (UIManager* ui = UIManager::Default()) ui->SetCurentState(UIState::Start);
    // Repeats the request a level load already makes, and is then dropped as unchanged.
    if (Camera::CameraSystem* cam = Camera::CameraSystem::Default()) cam->SetCurentState(Camera::CameraState::Start);
}

}  // namespace

void NextLevelStep() {
    if (LevelManager* levels = LevelManager::Default()) levels->NextLevel();
    BackToStart();
}

void NextBonusStep() {
    if (LevelManager* levels = LevelManager::Default()) levels->NextBonus();
    BackToStart();
}

}  // namespace TW::UI::Main
