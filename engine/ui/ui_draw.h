#pragma once
// Drawing helpers for the screen layer: rounded rects, circles, capsules, triangles, text,
// images and the vector icons, appended to the renderer's UI list in screen pixels (origin
// bottom-left). Everything drawn through one UiDraw is multiplied by its `alpha`, which is
// how UI groups fade whole panels.
#include <string_view>
#include <vector>

#include "engine/render/frame.h"
#include "engine/ui/rect_node.h"

namespace engine::gfx {

class UiDraw {
public:
    explicit UiDraw(std::vector<UiItem>& out) : out_(out) {}

    float alpha = 1.0f;

    void RoundRect(const UiRect& r, float radius, Color c, float softness = 0, float ring = 0, float rotation = 0);
    void Circle(Vec2 center, float radius, Color c, float ring = 0);
    // A stroke with round ends from `a` to `b`.
    void Capsule(Vec2 a, Vec2 b, float radius, Color c);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color color, float grow = 0);
    // Text aligned in the rect; `size` in pixels.
    void Text(std::string_view text, const UiRect& r, float size, const TextStyle& style, bool wrap = false);
    // An offscreen view (index into Frame::offscreen) filling the rect.
    void Image(const UiRect& r, int image, Color tint, float radius = 0);
    // A named vector icon fitted into the rect (kept square). Known names: coin, bolt,
    // athlete, trophy, lock, battery, hand, arrowUp. False (and nothing drawn) otherwise.
    bool Icon(std::string_view name, const UiRect& r, Color c);
    static bool HasIcon(std::string_view name);

private:
    Color Fade(Color c) const { return c.WithAlpha(c.a * alpha); }
    std::vector<UiItem>& out_;
};

}  // namespace engine::gfx
