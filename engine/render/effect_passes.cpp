// The passes of a view after its meshes: particles and glows, lines, sprites and the screen
// overlay.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_registry.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/view_passes.h"

namespace engine::gfx {
namespace {

// Rotation keeps lengths, so what remains is the scale along that axis: a node scaled by 3 in x
// gives 3 for {1, 0, 0}, however it is turned.
float AxisLength(const Mat4& m, Vec3 axis) { return m.TransformVector(axis).Length(); }

DiscInstance Disc(Vec3 p, float size, Color c) { return {{p.x, p.y, p.z, size}, {c.r, c.g, c.b, c.a}}; }

// One strip of two triangles per segment, its width across the line as the camera sees it:
// one side vector per point, shared by the two segments it joins.
void AddStrip(const Vec3* points, size_t n, float width, Color c, Vec3 eye, std::vector<Vec3>& side, View& v) {
    // The caller's scratch vector, overwritten for each line so that its storage is reused.
    side.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, clamped at the
        // ends. With three points the differences are p1-p0, p2-p0 and p2-p1, so a bend gets an
        // averaged side.
        Vec3 t = points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1];
        // Perpendicular to both the line and the direction to the eye, which turns the strip's
        // flat face to the camera.
        side[i] = Cross(t, eye - points[i]).Normalized();
    }
    auto vert = [&](size_t i, float sign) {
        Vec3 p = points[i] + side[i] * (width * 0.5f * sign);
        v.lines.push_back({{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, sign});
    };
    // Written as i + 1 < n because n is unsigned and n - 1 would wrap at zero. Each segment adds
    // six vertices of its own, so four points give 18, and separate lines can follow one another
    // in v.lines without being joined.
    for (size_t i = 0; i + 1 < n; ++i) {
        vert(i, -1), vert(i, 1), vert(i + 1, -1);
        vert(i + 1, -1), vert(i, 1), vert(i + 1, 1);
    }
}

// A screen sprite in pixels, turned and sized as its node is.
UiItem ScreenSprite(const SpriteRenderer& sp, const Mat4& model) {
    UiItem it;
    Vec3 t = model.Translation();
    Vec3 ax = model.TransformVector({1, 0, 0});
    it.center = {t.x, t.y};
    it.half = {sp.size.x * 0.5f * AxisLength(model, {1, 0, 0}), sp.size.y * 0.5f * AxisLength(model, {0, 1, 0})};
    // The angle of the node's x axis as projected on the screen plane, counter-clockwise in
    // radians.
    it.rotation = std::atan2(ax.y, ax.x);
    float shorter = std::min(it.half.x, it.half.y);
    // The corner radius is a fraction of the shorter half side: halves of 40 and 20 with
    // cornerRadius 0.5 give 10 pixels. A circle takes the full 20.
    it.radius = sp.shape == SpriteShape::Circle    ? shorter
                : sp.shape == SpriteShape::Rounded ? Clamp01(sp.cornerRadius) * shorter
                                                   : 0.0f;
    it.color = sp.color;
    return it;
}

// A world sprite as its instance; false when it would draw nothing.
bool WorldSprite(const SpriteRenderer& sp, SpriteInstance& in) {
    const Color c = sp.color;
    if (c.a <= 0 || sp.size.x <= 0 || sp.size.y <= 0) return false;
    // Unlike in ScreenSprite, the half sizes stay unscaled here, since the model matrix copied
    // below already carries the node's scale.
    float hx = sp.size.x * 0.5f, hy = sp.size.y * 0.5f, shorter = std::min(hx, hy);
    float radius = sp.shape == SpriteShape::Circle    ? shorter
                   : sp.shape == SpriteShape::Rounded ? Clamp01(sp.cornerRadius) * shorter
                                                      : 0.0f;
    std::copy(sp.node().WorldMatrix().m, sp.node().WorldMatrix().m + 16, in.model);
    const float color[4] = {c.r, c.g, c.b, c.a}, shape[4] = {hx, hy, radius, 0};
    std::copy(color, color + 4, in.color);
    std::copy(shape, shape + 4, in.shape);
    return true;
}

// The mask of an iris: the view covered but for a hole (a fraction of its diagonal).
UiItem Mask(const SpriteMask& m, int width, int height) {
    const float diagonal = std::sqrt(float(width) * float(width) + float(height) * float(height));
    UiItem it;
    it.kind = UiKind::Mask;
    it.center = {m.center.x * float(width), m.center.y * float(height)};
    it.half = Vec2(diagonal, diagonal) * 2.0f;  // covers the screen from any centre
    // The hole scales with the diagonal: in a 540 x 960 view, about 1101 pixels across, a fraction
    // of 0.5 gives a radius of about 551.
    it.radius = std::max(0.0f, m.EffectiveHoleRadius()) * diagonal;
    it.color = m.color;
    return it;
}

}  // namespace

// Appends to the view without clearing it, and reads s.items for the halos, so the mesh items must
// be gathered first.
void AddParticles(const ViewInput& in, ViewScratch& s, View& v) {
    for (ParticleEmitter* e : in.registry.emitters.Items()) {
        if (!e->IsLive() || !Sees(in.camera, e->object().layer)) continue;
        const Particle* ps = e->Particles();
        for (int i = 0; i < e->AliveCount(); ++i) {
            if (ps[i].color.a <= 0 || ps[i].size <= 0) continue;
            (e->additive ? v.glows : v.particles).push_back(Disc(e->WorldPosition(ps[i]), ps[i].size, ps[i].color));
        }
    }
    // Glowing meshes get a soft additive halo, about twice their size.
    for (const MeshItem& m : s.items) {
        if (!m.glow || m.color.a <= 0) continue;
        // Only the x scale counts: a mesh scaled by 2 in x gets a halo 5.2 across.
        const float size = m.model.TransformVector({1, 0, 0}).Length() * 2.6f;
        // Without emissive strength the halo takes the mesh's own colour. Its opacity follows the
        // mesh's alpha either way: 0.5 gives 0.275.
        const Color e = m.emissive.a > 0 ? m.emissive : m.color;
        v.glows.push_back(Disc(m.model.Translation(), size, {e.r, e.g, e.b, 0.55f * m.color.a}));
    }
    // Far to near for the alpha-blended ones.
    const Vec3 eye = in.eye;
    // Squared distances give the same order without a square root. The glows stay unsorted because
    // additive blending does not depend on order.
    std::sort(v.particles.begin(), v.particles.end(), [&](const DiscInstance& a, const DiscInstance& b) {
        Vec3 pa{a.posSize[0], a.posSize[1], a.posSize[2]}, pb{b.posSize[0], b.posSize[1], b.posSize[2]};
        return (pa - eye).SqrLength() > (pb - eye).SqrLength();
    });
}

void AddLines(const ViewInput& in, ViewScratch& s, View& v) {
    for (LineRenderer* r : in.registry.lines.Items()) {
        if (!r->IsLive() || !r->visible || r->points.size() < 2 || !Sees(in.camera, r->object().layer)) continue;
        const Vec3* points = r->points.data();
        if (!r->worldSpace) {
            const Mat4& m = r->node().WorldMatrix();
            // Shared by all local-space lines, so each must be turned into its strip before the
            // next one overwrites it.
            s.linePoints.clear();
            for (const Vec3& p : r->points) s.linePoints.push_back(m.TransformPoint(p));
            points = s.linePoints.data();
        }
        // The emissive colour is added by its strength: red 0.4 with emissive red 0.5 at strength
        // 0.6 gives 0.7. Alpha stays the line's own.
        const Color c{r->color.r + r->emissive.r * r->emissive.a, r->color.g + r->emissive.g * r->emissive.a,
                      r->color.b + r->emissive.b * r->emissive.a, r->color.a};
        AddStrip(points, r->points.size(), r->width, c, in.eye, s.lineSides, v);
    }
}

void AddSprites(const ViewInput& in, ViewScratch& s, View& v) {
    // Screen overlays belong to the screen: offscreen views (turntables) leave them out.
    const bool onScreen = !in.camera.drawsOffscreen;
    const std::vector<SpriteRenderer*>& sprites = in.registry.sprites.Items();
    s.over.clear();
    s.spriteOrder.clear();
    for (uint32_t i = 0; i < sprites.size(); ++i) {
        const SpriteRenderer& sp = *sprites[i];
        if (!sp.IsLive() || !sp.visible || !Sees(in.camera, sp.object().layer)) continue;
        if (!sp.screenSpace) s.spriteOrder.push_back(i);
        else if (onScreen) s.over.push_back({sp.order, uint32_t(s.over.size()), ScreenSprite(sp, sp.node().WorldMatrix())});
    }
    // std::sort is not stable, so the registry index breaks ties and sprites of equal order don't
    // swap between frames.
    std::sort(s.spriteOrder.begin(), s.spriteOrder.end(), [&](uint32_t a, uint32_t b) {
        return sprites[a]->order != sprites[b]->order ? sprites[a]->order < sprites[b]->order : a < b;
    });
    for (uint32_t i : s.spriteOrder) {
        SpriteInstance inst;
        if (WorldSprite(*sprites[i], inst)) v.sprites.push_back(inst);
    }
    for (SpriteMask* m : in.registry.masks.Items()) {
        if (!onScreen) break;
        if (!m->IsLive() || !m->visible || m->IsFullyOpen()) continue;
        // The sequence number is the list's size before the push. Masks are added after the screen
        // sprites, so at equal order a mask covers the sprite.
        s.over.push_back({m->order, uint32_t(s.over.size()), Mask(*m, in.width, in.height)});
    }
    std::sort(s.over.begin(), s.over.end(), [](const ViewScratch::Over& a, const ViewScratch::Over& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (const ViewScratch::Over& o : s.over) v.overlay.push_back(o.item);
}

}  // namespace engine::gfx
