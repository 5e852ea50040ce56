#pragma once
// The framings the camera can be in; each has a state of the camera's animation.
#include <cstdint>
#include <string_view>

namespace TW::UI::Camera {

enum class CameraState : int32_t { Start = 0, Process = 1, Win = 2, Default = 3 };

// The animation state played for a camera state: "Start", "Game", "Finish", "Default".
constexpr std::string_view CameraAnimationName(CameraState s) {
    switch (s) {
        case CameraState::Start: return "Start";
        case CameraState::Process: return "Game";
        case CameraState::Win: return "Finish";
        case CameraState::Default: return "Default";
    }
    return "Default";
}

// "Start", "Process", "Win", "Default" (the driver's dump).
constexpr std::string_view CameraStateName(CameraState s) {
    switch (s) {
        case CameraState::Start: return "Start";
        case CameraState::Process: return "Process";
        case CameraState::Win: return "Win";
        case CameraState::Default: return "Default";
    }
    return "Default";
}

}  // namespace TW::UI::Camera
