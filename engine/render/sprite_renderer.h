#pragma once
// A flat coloured shape: in the world (a quad in the object's XY plane, size in world
// units) or as a screen overlay (the object's x, y in pixels from the bottom-left corner,
// size in pixels).
#include <cstdint>

#include "engine/core/colorable.h"
#include "engine/core/component.h"

namespace engine {

enum class SpriteShape : uint8_t { Rect, Circle, Rounded };

class SpriteRenderer : public Component, public Colorable {
public:
    Color color = Color::White();
    Vec2 size{1, 1};
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 0.25f;  // Rounded: fraction of the shorter half side
    bool screenSpace = false;
    int order = 0;  // higher draws later, on top
    bool visible = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

}  // namespace engine
