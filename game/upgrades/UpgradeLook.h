#pragma once
// The affordability look the two upgrade buttons share: a price the balance cannot cover
// is red and its button dimmed; the button stays pressable either way.
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"

namespace upgrade_look {

inline constexpr float kDimmedAlpha = 0.7f;

inline void Apply(engine::UiGroup* group, engine::UiText* text, bool affordable) {
    if (group) group->alpha = affordable ? 1.0f : kDimmedAlpha;
    if (text) text->SetColor(affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
}

}  // namespace upgrade_look
