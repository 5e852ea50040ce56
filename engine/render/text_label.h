#pragma once
// Text in the world (prices on signs, "+10" popups), placed at the object's position.
#include <cstdint>
#include <string>

#include "engine/core/colorable.h"
#include "engine/core/component.h"

namespace engine {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

class TextLabel : public Component, public Colorable {
public:
    TextLabel() = default;
    explicit TextLabel(std::string t) : text(std::move(t)) {}

    std::string text;  // UTF-8
    float size = 0.5f; // font size in world units (times the object's scale)
    Color color = Color::White();
    Color outlineColor{0.1f, 0.12f, 0.2f, 1};
    float outline = 0.08f;  // outline width as a fraction of the size; 0 for none
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool billboard = true;  // turn toward the camera; false: lie in the object's XY plane
    bool visible = true;

    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

}  // namespace engine
