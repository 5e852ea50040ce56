#pragma once
// Eases a UI group's alpha towards a target and lets its button be clicked only while the
// target is above 0. What the button does is authored.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class UiGroup;
}  // namespace engine

class RestartButton : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::UiGroup> _group;

    // Clickable at once exactly when `alpha` > 0; the group follows over a few frames.
    void SetAlpha(float alpha);
    float TargetAlpha() const { return _targetAlpha; }

private:
    void OnEnabled() override;
    void OnFrame() override;

    float _targetAlpha = 1.0f;
};
