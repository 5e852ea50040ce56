#pragma once
// The size of the drawing surface in pixels, set by the platform before each frame.
// The headless platform reports the portrait reference size scaled to 540 x 960.
namespace engine {

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static float Aspect() { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace engine
