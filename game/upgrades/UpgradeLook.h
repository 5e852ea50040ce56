#pragma once
// The affordability look the two upgrade buttons share: a price the balance cannot cover
// is red and its button dimmed; the button stays pressable either way. An upgrade at its
// limit shows neither: it has nothing left to sell.
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"

namespace upgrade_look {

inline constexpr float kDimmedAlpha = 0.7f;

inline void Apply(engine::UiGroup* group, engine::UiText* text, bool affordable) {
    if (group) group->alpha = affordable ? 1.0f : kDimmedAlpha;
    if (text) text->SetColor(affordable ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
}

// An upgrade that can do no more: its button bright, its "MAX" in gold.
inline void ApplyMax(engine::UiGroup* group, engine::UiText* text) {
    if (group) group->alpha = 1.0f;
    if (text) text->SetColor(engine::Color{1.0f, 0.82f, 0.25f, 1});
}

}  // namespace upgrade_look
