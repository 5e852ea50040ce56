#pragma once
// Text on the UI, UTF-8, in the embedded bold font. Text does not take pointer input
// unless asked to, so a label on a button leaves the press to the button.
#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class UiTextAlign : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;  // reference pixels
    UiTextAlign alignment = UiTextAlign::MiddleCenter;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // reference pixels; 0 draws no outline
    bool wrap = false;       // break lines at the rect's width
};

}  // namespace engine
