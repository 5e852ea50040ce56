#pragma once
// The size of the game's picture in pixels, set by the platform before each frame, and
// where that picture sits on the drawing surface (the window or the page's canvas).
// The headless platform reports the portrait reference size scaled to 540 x 960.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// What a notched phone keeps for itself at each edge (the notch, the rounded corners, the
// home bar), in pixels of the drawing surface; 0 where nothing is cut.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct Screen {
    // The game's picture: what the cameras, the UI and the pointer see.
    static inline int width = 540;
    static inline int height = 960;
    // The drawing surface, and the picture's bottom-left corner on it. A surface wider than
    // `widestAspect` (a landscape desktop window) shows the game in a centred column of
    // that shape, full height; a narrower one is all picture.
    static inline int surfaceWidth = 540;
    static inline int surfaceHeight = 960;
    static inline int left = 0;
    static inline int bottom = 0;
    static inline float widestAspect = 0;  // width / height; 0 lets the picture take any shape
    static inline Color surround = Color(0, 0, 0, 1);  // the surface beside the column
    // The browser platform reads the page's safe-area insets; other platforms leave them at 0.
    using Insets = ScreenInsets;
    static inline Insets safeArea{};
    static float Aspect() { return height > 0 ? float(width) / float(height) : 1.0f; }

    // Places the picture on a surface of w x h pixels.
    static void Fit(int w, int h) {
        surfaceWidth = w;
        surfaceHeight = h;
        width = w;
        height = h;
        left = bottom = 0;
        if (widestAspect > 0 && h > 0 && float(w) > float(h) * widestAspect) {
            width = int(std::lround(float(h) * widestAspect));
            left = (w - width) / 2;
        }
    }
    // A point on the surface in the picture's pixels, and back (both origin bottom-left).
    static Vec2 FromSurface(Vec2 p) { return {p.x - float(left), p.y - float(bottom)}; }
    static Vec2 ToSurface(Vec2 p) { return {p.x + float(left), p.y + float(bottom)}; }
    // Whether a point on the surface falls on the picture (a surface with no sides is all picture).
    static bool InPicture(Vec2 p) {
        if (width == surfaceWidth && height == surfaceHeight) return true;
        const Vec2 q = FromSurface(p);
        return q.x >= 0 && q.y >= 0 && q.x <= float(width) && q.y <= float(height);
    }
};

}  // namespace engine
