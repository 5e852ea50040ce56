#pragma once
// The size of the drawing surface in pixels, set by the platform before each frame.
// The headless platform reports the portrait reference size scaled to 540 x 960.
namespace engine {

// What a notched phone keeps for itself at each edge (the notch, the rounded corners, the
// home bar), in pixels of the drawing surface; 0 where nothing is cut.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    // The browser platform reads the page's safe-area insets; other platforms leave them at 0.
    using Insets = ScreenInsets;
    static inline Insets safeArea{};
    static float Aspect() { return height > 0 ? float(width) / float(height) : 1.0f; }
};

}  // namespace engine
