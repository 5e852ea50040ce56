#pragma once
// Frames the world for the screen's shape: the camera keeps the same width of the ground in
// view on every portrait screen (taller phones see more above and below, never less at
// the sides), and never less height than on a 9:16 screen (wider tablets see more at the
// sides). The field-of-view handler's bands then apply on top; the framing follows later
// changes of the window's size too, so a resized desktop window stays framed.
//
// Put it on the camera before the ResolutionHandler: it sets the field of view that the
// handler keeps outside its bands.
#include "engine/core/component.h"

namespace content {

class PortraitFraming : public engine::Component {
public:
    // The vertical field of view on a 9:16 screen; the width in view follows from it.
    static constexpr float kBaseFieldOfView = 60.0f;
    // The field of view for a screen of `width` x `height` pixels, before the handler's bands.
    static float FittedFieldOfView(int width, int height);

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void Apply(bool withBands);

    int width_ = 0, height_ = 0;
};

}  // namespace content
