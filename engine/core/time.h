#pragma once
// The scene's clock. Frame delta is scaled and clamped; physics runs in fixed steps
// of scaled time; unscaled values follow the real frame time.
#include <cstdint>

namespace engine {

struct Time {
    float deltaTime = 0;            // scaled, clamped; the fixed delta inside physics steps
    float unscaledDeltaTime = 0;    // real frame time
    float fixedDeltaTime = 0.02f;   // physics step, in scaled time
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    double time = 0;                // scaled seconds since the scene started
    double unscaledTime = 0;        // real seconds since the scene started
    double fixedTime = 0;           // scaled time of the last physics step
    int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace engine
