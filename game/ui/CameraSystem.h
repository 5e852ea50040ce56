#pragma once
// The camera's state machine: it follows the level (loaded: Start, started: Process, won:
// Win) and plays the matching state of the camera's animation. With the configuration's
// useCameraAngles off, every request becomes Default, which is where it starts, so the
// camera stays on its authored framing and nothing is played or told.
#include "engine/anim/anim_controller.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/event.h"
#include "game/ui/CameraState.h"

namespace TW::UI::Camera {

class CameraSystem : public engine::Component {
public:
    static CameraSystem* Default() { return default_; }

    // Authored; may be missing (states still change and are told).
    engine::Ref<engine::AnimController> _animationController;

    CameraState CurentState() const { return _curentState; }
    void SetCurentState(CameraState state);
    // Raised with (previous, new) on every change of state.
    engine::Event<CameraState, CameraState> OnStateChanged;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    CameraState _curentState = CameraState::Default;
    // The level's load, start and win; kept for the camera's whole life.
    engine::Subscription onLoad_, onStarted_, onComplete_;

    static inline CameraSystem* default_ = nullptr;
};

}  // namespace TW::UI::Camera
