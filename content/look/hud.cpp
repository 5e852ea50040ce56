/*
 * Builds HUD objects in layers: `Element` makes an object with its rect, `Panel` adds an image to
 * an object that already exists, and the backing, tag and label helpers start from `Element` and
 * add their own graphic. Each helper returns a reference to what it made, so the caller can adjust
 * it further.
 */
#include "content/look/hud.h"

#include <utility>

namespace content::look {

engine::SceneObject& Element(engine::Scene& s, engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject& o = s.CreateObject(std::move(name), &parent);
    auto& r = o.Add<engine::RectNode>();
    r.SetAnchorPoint(anchor);
    r.sizeDelta = size;
    r.SetAnchoredPosition(pos);
    return o;
}

engine::Image& Panel(engine::SceneObject& o, engine::Color c, float radius, const char* icon, engine::Color iconColor) {
    auto& img = o.Add<engine::Image>();
    img.color = c;
    img.cornerRadius = radius;
    img.icon = icon;
    img.iconColor = iconColor;
    return img;
}

engine::SceneObject& ButtonBacking(engine::Scene& s, engine::SceneObject& parent, engine::Vec2 anchor, engine::Vec2 pos,
                                   engine::Vec2 size, float radius) {
    engine::SceneObject& o = Element(s, parent, "Backing", anchor, pos, size);
    // The plate is only for show; as a raycast target it could take clicks meant for the controls
    // around it.
    Panel(o, kButtonBacking, radius).raycastTarget = false;
    return o;
}

engine::SceneObject& PriceTag(engine::Scene& s, engine::SceneObject& button, engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject& o = Element(s, button, "PriceTag", {0.5f, 0.5f}, pos, size);
    // Half the height as corner radius gives fully round ends: a tag 60 high gets radius 30. It
    // ignores raycasts so that a press on the price still reaches the button.
    Panel(o, kPriceTag, size.y * 0.5f).raycastTarget = false;
    return o;
}

engine::UiText& Label(engine::Scene& s, engine::SceneObject& parent, std::string name, std::string text, float size,
                      engine::Vec2 pos, engine::Vec2 box, engine::Color c) {
    // The anchor is the parent's centre, so a `pos` of zero centres the box there.
    engine::SceneObject& o = Element(s, parent, std::move(name), {0.5f, 0.5f}, pos, box);
    auto& t = o.Add<engine::UiText>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = c;
    t.outlineColor = kHudOutline;
    // The outline grows with the text so that its weight looks the same at every size: font size
    // 40 gets a width of 3.6.
    t.outlineWidth = size * 0.09f;
    return t;
}

}  // namespace content::look
