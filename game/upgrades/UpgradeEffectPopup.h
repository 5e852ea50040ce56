#pragma once
// What a purchase did, said over the board: a short text ("+5%") that pops up, rises and
// fades, then hides itself until the next purchase.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class UiGroup;
class UiText;
}  // namespace engine

class UpgradeEffectPopup : public engine::Component {
public:
    // ---- Authored -------------------------------------------------------------------------
    engine::Ref<engine::UiText> Text;
    // How far it rises (reference pixels) over its whole life (seconds).
    float Rise = 170;
    float Duration = 1.2f;

    // Shows `text` from the popup's authored place; a popup still rising starts over.
    void Show(std::string text);

private:
    void OnCreate() override;
    engine::Ref<engine::UiGroup> group;
    engine::Vec2 home;
};
