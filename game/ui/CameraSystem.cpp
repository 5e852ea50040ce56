#include "game/ui/CameraSystem.h"

#include "game/economy/GameData.h"

namespace TW::UI::Camera {

void CameraSystem::OnCreate() { default_ = this; }

void CameraSystem::OnDestroyed() {
    if (default_ == this) default_ = nullptr;
}

void CameraSystem::OnFirstFrame() { SetCurentState(CameraState::Start); }

void CameraSystem::SetCurentState(CameraState state) {
    const GameData* data = GameData::Default();
    if (!data || !data->useCameraAngles) state = CameraState::Default;
    if (state == _curentState) return;
    const CameraState previous = _curentState;
    _curentState = state;
    if (_animationController) _animationController->Play(CameraAnimationName(state));
    OnStateChanged.Invoke(previous, state);
}

}  // namespace TW::UI::Camera
