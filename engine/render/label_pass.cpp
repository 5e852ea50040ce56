// World labels, laid out in screen space where they land: billboards at the size their
// height has at that depth; labels lying in a plane turned and sized as the plane shows
// them at their centre. Far ones first, so near ones are drawn over them.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/render/text_atlas.h"
#include "engine/render/text_label.h"
#include "engine/render/view_passes.h"

namespace engine::gfx {
namespace {

HAlign HOf(TextAlign a) { return a == TextAlign::Left ? HAlign::Left : a == TextAlign::Right ? HAlign::Right : HAlign::Center; }
VAlign VOf(TextVAlign a) { return a == TextVAlign::Top ? VAlign::Top : a == TextVAlign::Bottom ? VAlign::Bottom : VAlign::Middle; }

// Pixels of `p` in the view and its depth; a depth of 0 or less is behind the camera.
float ToScreen(const ViewInput& in, Vec3 p, Vec2& out) {
    Vec4 clip = in.viewProj.Transform({p.x, p.y, p.z, 1});
    if (clip.w <= 1e-4f) return -1.0f;
    out = {(clip.x / clip.w * 0.5f + 0.5f) * float(in.width), (clip.y / clip.w * 0.5f + 0.5f) * float(in.height)};
    return clip.w;
}

// Where `t` lands, its size in pixels and its turn; false when it is not drawn (behind the
// camera, too small to read, or far too large).
bool Place(const ViewInput& in, const TextLabel& t, uint32_t index, ViewScratch::PlacedLabel& out) {
    const Mat4& model = t.node().WorldMatrix();
    const Vec3 position = t.node().Position();
    const float height = t.size * model.TransformVector({0, 1, 0}).Length();
    Vec2 s;
    const float depth = ToScreen(in, position, s);
    if (depth <= 0) return false;
    float px, rotation = 0;
    if (t.billboard) {
        px = height * in.focalY * float(in.height) * 0.5f / depth;
    } else {
        Vec2 sx, sy;
        Vec3 ux = model.TransformVector({1, 0, 0}).Normalized(), uy = model.TransformVector({0, 1, 0}).Normalized();
        if (ToScreen(in, position + ux * height, sx) <= 0 || ToScreen(in, position + uy * height, sy) <= 0) return false;
        px = (sy - s).Length();
        rotation = std::atan2(sx.y - s.y, sx.x - s.x);
    }
    if (!(px >= 2.0f) || px > float(in.height) * 4) return false;
    out = {index, s, px, rotation, depth};
    return true;
}

}  // namespace

void AddLabels(const ViewInput& in, ViewScratch& s, View& v) {
    const std::vector<TextLabel*>& labels = in.registry.labels.Items();
    s.placed.clear();
    for (uint32_t i = 0; i < labels.size(); ++i) {
        const TextLabel& t = *labels[i];
        if (!t.IsLive() || !t.visible || t.text.empty() || !Sees(in.camera, t.object().layer)) continue;
        ViewScratch::PlacedLabel p;
        if (Place(in, t, i, p)) s.placed.push_back(p);
    }
    std::sort(s.placed.begin(), s.placed.end(), [](const ViewScratch::PlacedLabel& a, const ViewScratch::PlacedLabel& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.label < b.label;
    });
    for (const ViewScratch::PlacedLabel& p : s.placed) {
        const TextLabel& t = *labels[p.label];
        TextStyle style;
        style.color = t.color;
        style.outlineColor = t.outlineColor;
        style.outline = t.outline;
        style.halign = HOf(t.align);
        style.valign = VOf(t.valign);
        const size_t first = v.labels.size();
        LayoutText(FontAtlas::Embedded(), {t.text, p.screen, p.screen, p.px, style, false}, v.labels);
        if (p.rotation == 0) continue;
        const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        for (size_t i = first; i < v.labels.size(); ++i) {
            Vec2 d = v.labels[i].center - p.screen;
            v.labels[i].center = p.screen + Vec2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
            v.labels[i].rotation = p.rotation;
        }
    }
}

}  // namespace engine::gfx
