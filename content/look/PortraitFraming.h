#pragma once
// Frames the world for the screen's shape: the camera keeps the same width of the ground in
// view on every portrait screen (taller phones see more above and below, never less at
// the sides), and never less height than on a 9:16 screen (wider tablets see more at the
// sides). The field-of-view handler's bands then apply on top; the framing follows later
// changes of the window's size too, so a resized desktop window stays framed.
//
// Where the extra height of a tall screen goes depends on what is shown: over the board it goes
// to the sky (the board stays just above the buttons, with no empty strip between), in the
// collection room to the floor under the shelf (the shelf stays under its title, clear of OK).
// Both are a lens shift of the camera, worked out every frame from its field of view.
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
    // The lens shift for a field of view on a `width` x `height` screen. Over the board, what a
    // 9:16 screen shows just above the buttons stays just above them (the buttons are as tall
    // as the canvas's scale makes them); in the collection room the picture's top edge stays
    // where a 9:16 screen has it. Both are lifted a little clear of the controls at the bottom.
    static float LensShiftFor(float fieldOfView, bool collectionRoom, int width, int height);
    // How far the picture is lifted on a 9:16 screen, in half-heights.
    static constexpr float kBoardLift = 0.02f;
    static constexpr float kRoomLift = 0.16f;
    // The widest shape the layout is made for (width / height); a wider window shows the game
    // in a centred column of this shape.
    static constexpr float kWidestAspect = 3.0f / 4.0f;
    // The top of the buttons over the board, in the canvas's reference pixels (1080 x 1920).
    static constexpr float kButtonsTop = 360;

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void Apply(bool withBands);

    int width_ = 0, height_ = 0;
};

}  // namespace content
