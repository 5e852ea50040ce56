#include "engine/render/scene_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace engine::gfx {
namespace {

// Blob shadows fall on the ground plane; they fade and spread as their object rises.
constexpr float kGroundY = 0.0f;
constexpr float kShadowAlpha = 0.42f;

bool Sees(const Camera& camera, int layer) {
    return layer < 0 || layer > 31 || ((camera.drawnLayers >> layer) & 1u) != 0;
}

HAlign HOf(TextAlign a) { return a == TextAlign::Left ? HAlign::Left : a == TextAlign::Right ? HAlign::Right : HAlign::Center; }
VAlign VOf(TextVAlign a) { return a == TextVAlign::Top ? VAlign::Top : a == TextVAlign::Bottom ? VAlign::Bottom : VAlign::Middle; }

float AxisLength(const Mat4& m, Vec3 axis) { return m.TransformVector(axis).Length(); }

// A screen sprite or iris mask, waiting to be put in order.
struct Over {
    int order;
    uint32_t seq;  // the order they came in, for equal orders
    UiItem item;
};

// What `camera` sees of the collected world, into `w`.
void FillView(const RenderWorld& rw, const Camera& camera, int width, int height, WorldList& w) {
    w.Clear();
    w.camera.view = camera.ViewMatrix();
    w.camera.projection = camera.ProjectionMatrix();
    w.camera.position = camera.node().Position();
    w.camera.clearColor = camera.clearColor;
    if (rw.hasLight) {
        w.lighting.direction = rw.light.direction;
        w.lighting.color = rw.light.color;
        w.lighting.intensity = rw.light.intensity;
        w.lighting.ambientSky = rw.light.ambient;
        w.lighting.ambientGround = rw.light.groundAmbient;
    }
    // The sky is the main view's background; an offscreen view (a turntable) shows its
    // camera's clear colour, which may be see-through.
    w.sky.enabled = rw.hasSky && !camera.drawsOffscreen;
    if (rw.hasSky) {
        w.sky.top = rw.sky.top;
        w.sky.horizon = rw.sky.horizon;
        w.sky.bottom = rw.sky.bottom;
    }

    for (const MeshDraw& d : rw.meshes) {
        if (!Sees(camera, d.layer) || !d.mesh) continue;
        int subs = d.mesh->SubMeshCount();
        for (int s = 0; s < subs; ++s) {
            // Material i for submesh i; the last one covers any further submeshes.
            uint32_t mi = d.firstMaterial + std::min(uint32_t(s), d.materialCount ? d.materialCount - 1 : 0u);
            Material m = mi < rw.materials.size() ? rw.materials[mi] : Material{};
            w.meshes.push_back({d.mesh, s, d.model, m.color, m.emissive, m.lit, d.glow && s == 0});
        }
        if (d.castShadow && d.shadowRadius > 0) {
            Vec3 p = d.model.Translation();
            float rise = std::max(0.0f, p.y - kGroundY);
            float alpha = kShadowAlpha * std::clamp(1.0f - rise / 4.0f, 0.3f, 1.0f);
            w.shadows.push_back({{p.x, kGroundY + 0.02f, p.z}, d.shadowRadius * (1.0f + rise * 0.12f), alpha});
        }
    }

    for (const LineDraw& d : rw.lines) {
        if (!Sees(camera, d.layer) || d.pointCount < 2 || d.firstPoint + d.pointCount > rw.linePoints.size()) continue;
        LineItem l;
        l.points = rw.linePoints.data() + d.firstPoint;
        l.pointCount = d.pointCount;
        l.startWidth = l.endWidth = d.width;
        Color c{d.color.r + d.emissive.r * d.emissive.a, d.color.g + d.emissive.g * d.emissive.a,
                d.color.b + d.emissive.b * d.emissive.a, d.color.a};
        l.startColor = l.endColor = c;
        w.lines.push_back(std::move(l));
    }

    for (const LabelDraw& d : rw.labels) {
        if (!Sees(camera, d.layer)) continue;
        LabelItem l;
        l.text = d.text;
        l.position = d.position;
        l.height = d.size * AxisLength(d.model, {0, 1, 0});
        l.billboard = d.billboard;
        l.model = d.model;
        l.style.color = d.color;
        l.style.outlineColor = d.outlineColor;
        l.style.outline = d.outline;
        l.style.halign = HOf(d.align);
        l.style.valign = VOf(d.valign);
        w.labels.push_back(l);
    }

    // Screen sprites and iris masks share one ordered overlay.
    static std::vector<Over> over;  // scratch, kept between frames
    over.clear();
    // Screen overlays belong to the screen: offscreen views (turntables) leave them out.
    const bool onScreen = !camera.drawsOffscreen;
    for (const SpriteDraw& d : rw.sprites) {
        if (!Sees(camera, d.layer)) continue;
        uint8_t shape = d.shape == SpriteShape::Circle ? 1 : d.shape == SpriteShape::Rounded ? 2 : 0;
        if (!d.screenSpace) {
            w.sprites.push_back({d.model, d.size, d.color, shape, d.cornerRadius, d.order});
            continue;
        }
        if (!onScreen) continue;
        UiItem it;
        Vec3 t = d.model.Translation();
        Vec3 ax = d.model.TransformVector({1, 0, 0});
        it.center = {t.x, t.y};
        it.half = {d.size.x * 0.5f * AxisLength(d.model, {1, 0, 0}), d.size.y * 0.5f * AxisLength(d.model, {0, 1, 0})};
        it.rotation = std::atan2(ax.y, ax.x);
        float shorter = std::min(it.half.x, it.half.y);
        it.radius = shape == 1 ? shorter : shape == 2 ? Clamp01(d.cornerRadius) * shorter : 0.0f;
        it.color = d.color;
        over.push_back({d.order, uint32_t(over.size()), it});
    }
    const float diagonal = std::sqrt(float(width) * float(width) + float(height) * float(height));
    for (const MaskDraw& m : rw.masks) {
        if (!onScreen) break;
        UiItem it;
        it.kind = UiKind::Mask;
        it.center = {m.center.x * float(width), m.center.y * float(height)};
        it.half = Vec2(diagonal, diagonal) * 2.0f;  // covers the screen from any centre
        it.radius = std::max(0.0f, m.holeRadius) * diagonal;
        it.color = m.color;
        over.push_back({m.order, uint32_t(over.size()), it});
    }
    std::sort(over.begin(), over.end(),
              [](const Over& a, const Over& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    for (const Over& o : over) w.overlay.push_back(o.item);

    for (const ParticleDraw& p : rw.particles)
        if (Sees(camera, p.layer)) w.particles.push_back({p.position, p.size, p.color, p.additive});
}

// One collection per frame, shared by every view.
RenderWorld& World() {
    static RenderWorld world;
    return world;
}

}  // namespace

int OffscreenFor(Scene& /*scene*/, Frame& frame, Camera& camera) {
    for (size_t i = 0; i < frame.offscreen.size(); ++i)
        if (frame.offscreen[i].source == &camera) return int(i);
    if (!camera.IsLive()) return -1;
    OffscreenView v;
    v.source = &camera;
    v.width = std::clamp(camera.textureWidth, 1, 2048);
    v.height = std::clamp(camera.textureHeight, 1, 2048);
    FillView(World(), camera, v.width, v.height, v.world);
    frame.offscreen.push_back(std::move(v));
    return int(frame.offscreen.size() - 1);
}

void BuildFrame(Scene& scene, Frame& frame) {
    frame.Clear();
    RenderWorld& rw = World();
    rw.Collect(scene);
    if (Camera* cam = Camera::Main(scene)) FillView(rw, *cam, frame.width, frame.height, frame.world);
    else frame.world = WorldList{};  // nothing to look through: the plain clear colour
    BuildUi(scene, frame);
}

}  // namespace engine::gfx
