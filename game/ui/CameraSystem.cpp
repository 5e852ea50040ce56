/*
 * Feeds the level manager's announcements into SetCurentState, which applies the configuration
 * switch, drops repeats, then plays and announces the change.
 */
#include "game/ui/CameraSystem.h"

#include "game/economy/GameData.h"
#include "game/levels/LevelManager.h"

namespace TW::UI::Camera {

void CameraSystem::OnCreate() { default_ = this; }

void CameraSystem::OnDestroyed() {
    if (default_ == this) default_ = nullptr;
}

void CameraSystem::OnFirstFrame() {
    // With no manager at this point the camera never follows levels, as nothing subscribes later.
    if (LevelManager* levels = LevelManager::Default()) {
        onLoad_ = levels->OnLevelLoad.Subscribe([this] { SetCurentState(CameraState::Start); });
        onStarted_ = levels->OnLevelStarted.Subscribe([this] { SetCurentState(CameraState::Process); });
        onComplete_ = levels->OnLevelComplete.Subscribe([this] { SetCurentState(CameraState::Win); });
    }
    SetCurentState(CameraState::Start);
}

void CameraSystem::SetCurentState(CameraState state) {
    const GameData* data = GameData::Default();
    if (!data || !data->useCameraAngles) state = CameraState::Default;
    // With useCameraAngles off, a Win request becomes Default, equals the initial state and ends
    // here.
    if (state == _curentState) return;
    const CameraState previous = _curentState;
    // Stored before the event, so listeners reading CurentState get the new state.
    _curentState = state;
    if (_animationController) _animationController->Play(CameraAnimationName(state));
    OnStateChanged.Invoke(previous, state);
}

}  // namespace TW::UI::Camera
