#pragma once
// The root of a screen-space UI. A canvas covers the whole window and scales a reference
// resolution (portrait 1080 x 1920) to it, so layouts are written once in reference pixels.
//
// Like the usual engines' overlay canvases, a root canvas places its own node: position at
// the window's centre, uniform scale = ScaleFactor(). World positions of UI objects are
// therefore screen pixels (origin bottom-left), and a child's local units are reference
// pixels. Keep canvases at the root of the scene (or under unmoved, unscaled parents).
// A canvas below another canvas is an ordinary part of the outer one.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas : public Component {
public:
    enum class Match : uint8_t {
        Expand,         // the whole reference fits the window (the smaller ratio); default
        Shrink,         // the reference covers the window (the larger ratio)
        WidthOrHeight,  // blend of the two ratios by matchWidthOrHeight (0 width, 1 height)
    };

    Vec2 referenceResolution{1080, 1920};
    Match screenMatch = Match::Expand;
    float matchWidthOrHeight = 1.0f;
    // Draw order among root canvases: higher on top; equal orders stack by creation.
    int sortingOrder = 0;

    // Reference pixels to screen pixels, for the current window (engine::Screen).
    float ScaleFactor() const;
    float ScaleFactorFor(int width, int height) const;
    // The canvas rect in its own units (reference pixels): the window divided by the scale.
    Vec2 Size() const;
    // No canvas above it: it is the root of a screen UI.
    bool IsRoot() const;
    // Writes the canvas's node placement for the current window.
    void Place() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
