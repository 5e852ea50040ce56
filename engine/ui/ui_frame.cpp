// The screen UI of a scene, turned into the renderer's UI list: every live graphic back to
// front, placed by its rect (rotation and scale of the node included, so tweened pops and
// wobbles show), faded by its UI groups, with buttons showing pressed and disabled states.
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_atlas.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui.h"

namespace engine::gfx {
namespace {

// The drawn rect of an element: centre, half size and rotation on the screen, and the
// pixels per own unit (for corner radii and font sizes).
struct Placed {
    Vec2 center, half;
    float rotation = 0;
    float scale = 1;
};

bool Place(const SceneObject& obj, Placed& out) {
    if (const RectNode* r = obj.Get<RectNode>()) {
        r->ScreenRect();  // lays out the chain of parents
        UiRect lr = r->LocalRect();
        const Mat4& m = obj.node().WorldMatrix();
        Vec2 c = lr.Center();
        Vec3 wc = m.TransformPoint({c.x, c.y, 0});
        Vec3 ax = m.TransformVector({1, 0, 0}), ay = m.TransformVector({0, 1, 0});
        float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y), sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
        out.center = {wc.x, wc.y};
        out.half = {lr.Size().x * 0.5f * sx, lr.Size().y * 0.5f * sy};
        out.rotation = std::atan2(ax.y, ax.x);
        out.scale = std::sqrt(sx * sy);
        return true;
    }
    UiRect sr;
    if (!UiScreenRect(obj, sr)) return false;
    out.center = sr.Center();
    out.half = sr.Size() * 0.5f;
    const Canvas* c = obj.FindInParents<Canvas>();
    out.scale = c ? c->ScaleFactor() : 1.0f;
    return true;
}

HAlign HOf(UiTextAlign a) {
    switch (a) {
        case UiTextAlign::UpperLeft: case UiTextAlign::MiddleLeft: case UiTextAlign::LowerLeft: return HAlign::Left;
        case UiTextAlign::UpperRight: case UiTextAlign::MiddleRight: case UiTextAlign::LowerRight: return HAlign::Right;
        default: return HAlign::Center;
    }
}

VAlign VOf(UiTextAlign a) {
    switch (a) {
        case UiTextAlign::UpperLeft: case UiTextAlign::UpperCenter: case UiTextAlign::UpperRight: return VAlign::Top;
        case UiTextAlign::LowerLeft: case UiTextAlign::LowerCenter: case UiTextAlign::LowerRight: return VAlign::Bottom;
        default: return VAlign::Middle;
    }
}

float Luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// A button held down draws its whole subtree 5% smaller about its centre.
void ApplyPress(const SceneObject& obj, Placed& p) {
    for (const SceneObject* o = &obj; o; o = o->Parent()) {
        const Button* b = o->Get<Button>();
        if (!b || !b->IsPressed() || !b->IsInteractable()) continue;
        Placed bp;
        if (!Place(*o, bp)) continue;
        p.center = bp.center + (p.center - bp.center) * 0.95f;
        p.half = p.half * 0.95f;
        p.scale *= 0.95f;
    }
}

// The tint a button gives its own graphic: darker while pressed, greyed and see-through
// while it cannot be used.
Color ButtonTint(const SceneObject& obj, Color c) {
    const Button* b = obj.Get<Button>();
    if (!b) return c;
    if (!b->IsInteractable()) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
    if (b->IsPressed()) return {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
    return c;
}

UiRect RectOf(const Placed& p) { return {p.center - p.half, p.center + p.half}; }

// Turns the items drawn since `first` about the element's centre by its rotation.
void Turn(std::vector<UiItem>& out, size_t first, const Placed& p) {
    if (std::fabs(p.rotation) < 1e-4f) return;
    float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
    for (size_t i = first; i < out.size(); ++i) {
        Vec2 d = out[i].center - p.center;
        out[i].center = p.center + Vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
        out[i].rotation += p.rotation;
    }
}

void DrawText(UiDraw& draw, const UiText& t, const Placed& p, std::vector<UiItem>& out) {
    if (t.text.empty()) return;
    TextStyle s;
    s.color = ButtonTint(t.object(), t.color);
    s.halign = HOf(t.alignment);
    s.valign = VOf(t.alignment);
    s.outlineColor = t.outlineColor;
    s.outline = t.fontSize > 0 ? t.outlineWidth / t.fontSize : 0;
    // Light text gets a soft shadow so it reads on any background.
    s.shadow = Luminance(t.color) > 0.6f;
    size_t first = out.size();
    // Laid out unturned in the element's box, then turned with it.
    draw.Text(t.text, RectOf(p), t.fontSize * p.scale, s, t.wrap);
    Turn(out, first, p);
}

// Covers the whole window whatever its shape: the cover reaches two diagonals from the
// centre. Fully open (the hole past the corners) it draws nothing.
void DrawIris(const UiIris& iris, Frame& frame) {
    const float alpha = UiGroup::EffectiveAlpha(iris.object());
    const float hole = Clamp01(iris.holeRadius * iris.node().LocalScale().x);
    if (alpha <= 0 || hole >= 1.0f) return;
    const float w = float(frame.width), h = float(frame.height);
    const float diagonal = std::sqrt(w * w + h * h);
    UiItem it;
    it.kind = UiKind::Mask;
    it.center = {w * 0.5f, h * 0.5f};
    it.half = Vec2(diagonal, diagonal) * 2.0f;
    it.radius = hole * diagonal * 0.5f;
    it.color = iris.color.WithAlpha(iris.color.a * alpha);
    frame.ui.push_back(it);
}

}  // namespace

void BuildUi(Scene& scene, Frame& frame) {
    UiSystem* ui = scene.FindSystem<UiSystem>();
    if (!ui) return;
    std::vector<UiGraphic*>& graphics = ui->drawScratch;
    graphics.clear();
    ui->CollectDrawList(graphics);
    UiDraw draw(frame.ui);
    for (UiGraphic* g : graphics) {
        const SceneObject& obj = g->object();
        if (auto* iris = dynamic_cast<UiIris*>(g)) {
            DrawIris(*iris, frame);
            continue;
        }
        Placed p;
        if (!Place(obj, p) || p.half.x <= 0 || p.half.y <= 0) continue;
        ApplyPress(obj, p);
        draw.alpha = UiGroup::EffectiveAlpha(obj);
        if (draw.alpha <= 0) continue;
        if (auto* text = dynamic_cast<UiText*>(g)) {
            DrawText(draw, *text, p, frame.ui);
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            const Camera* cam = raw->camera.get();
            int view = cam && cam->IsLive() ? OffscreenFor(frame, cam, cam->textureWidth, cam->textureHeight) : -1;
            draw.Image(RectOf(p), view, ButtonTint(obj, raw->color));
        } else if (auto* img = dynamic_cast<Image*>(g)) {
            Color c = ButtonTint(obj, img->color);
            float fill = Clamp01(img->fillAmount);
            if (fill > 0 && c.a > 0) {
                UiRect r = RectOf(p);
                float radius = img->cornerRadius * p.scale;
                if (fill < 1) {
                    // A bar filled from the left; turned rects fill along their own x.
                    Placed part = p;
                    float cut = p.half.x * (1 - fill);
                    part.half.x -= cut;
                    part.center = p.center - Vec2(std::cos(p.rotation), std::sin(p.rotation)) * cut;
                    r = RectOf(part);
                    radius = std::min(radius, part.half.x);
                }
                draw.RoundRect(r, radius, c, 0, 0, p.rotation);
            }
            if (!img->icon.empty()) {
                float inset = std::min(p.half.x, p.half.y) * 0.18f;
                UiRect ir{p.center - p.half + Vec2(inset, inset), p.center + p.half - Vec2(inset, inset)};
                size_t first = frame.ui.size();
                draw.Icon(img->icon, ir, ButtonTint(obj, img->iconColor));
                Turn(frame.ui, first, p);
            }
        }
    }
}

}  // namespace engine::gfx
