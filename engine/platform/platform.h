#pragma once
// What every platform (headless, desktop window, browser) gives the game: a source of
// frames and events, and a place to draw. The app owns the scene and asks the platform to
// fill in input and application events before each frame, then to present it.
#include <array>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Scene;

// A press or release of the primary pointer, in the order it happened. A tap shorter
// than a frame is a press and a release in the same frame; both must reach the game.
struct PointerChange {
    Vec2 position;
    bool held = false;
};

// One frame's worth of platform events, gathered before Scene::Step.
struct PlatformEvents {
    std::array<PointerChange, 8> changes{};  // presses and releases since the last frame
    int changeCount = 0;
    Vec2 pointer;            // primary pointer, screen pixels, origin bottom-left
    bool pointerHeld = false;
    bool pointerIsTouch = false;
    bool spaceHeld = false;
    bool quitRequested = false;
    int pauseChange = 0;     // +1 paused, -1 resumed, 0 no change
    int focusChange = 0;     // +1 focused, -1 lost focus, 0 no change
    int width = 540, height = 960;
};

class Platform {
public:
    virtual ~Platform() = default;
    // False with a one-line reason in `error` when the platform cannot start.
    virtual bool Init(std::string& error) = 0;
    // Gathers this frame's events; returns the real time since the last frame in seconds.
    virtual float Poll(PlatformEvents& events) = 0;
    // Draws the scene (nothing for headless).
    virtual void Present(Scene& scene) = 0;
    // Writes a PNG of the last presented frame; false if there is no window.
    virtual bool Screenshot(const std::string& /*path*/, std::string& error) {
        error = "no window: screenshots need the windowed build";
        return false;
    }
    virtual bool HasWindow() const { return false; }
};

}  // namespace engine
