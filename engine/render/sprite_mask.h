#pragma once
// The iris transition: a colour that covers the whole screen except a circular hole. The
// hole's radius is `holeRadius` (a fraction of the screen diagonal) times the object's
// scale, so animating the scale from 1 to 0 closes the view and back to 1 opens it.
#include "engine/core/colorable.h"
#include "engine/core/component.h"

namespace engine {

class SpriteMask : public Component, public Colorable {
public:
    Color color = Color::Black();
    float holeRadius = 1.0f;     // 1: the hole covers the screen from any centre on it
    Vec2 center{0.5f, 0.5f};     // fraction of the screen, from the bottom-left corner
    int order = 1000;            // over the world and its sprites
    bool visible = true;

    // The radius the renderer cuts, clamped to 0..1.
    float EffectiveHoleRadius() const;
    bool IsFullyOpen() const { return EffectiveHoleRadius() >= 1.0f; }

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

}  // namespace engine
