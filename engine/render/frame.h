#pragma once
// What the GLES 3 renderer draws in one frame: plain lists, flattened from the scene by
// the collector (scene_frame.cpp) and drawn by Gles3Renderer. Keeping the renderer on this
// small vocabulary lets it be tested and measured without building a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::gfx {

// ---- World items ---------------------------------------------------------------------------
// One submesh of a mesh with one material. Repeats of the same mesh and submesh are drawn
// as one instanced call.
struct MeshItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    Mat4 model;
    Color color;
    Color emissive = Color::Clear();  // rgb added to the lit colour
    bool lit = true;
    bool glow = false;    // an additive halo around it (glowing pulses)
};

struct LineItem {
    const Vec3* points = nullptr;  // world space; points into the scene, valid while the frame is drawn
    size_t pointCount = 0;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor, endColor;
};

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
    Color color;
    Color outlineColor = Color(0.1f, 0.12f, 0.2f, 1);
    float outline = 0;      // outline width as a fraction of the font size (0.08 is bold)
    bool shadow = false;    // a soft drop shadow under the text
    HAlign halign = HAlign::Center;
    VAlign valign = VAlign::Middle;
};

// World-space text; `height` is the font size in world units. Billboards face the camera;
// the others lie in the XY plane of `model` (drawn as the plane appears at their centre).
struct LabelItem {
    std::string_view text;  // points into the scene, valid while the frame is drawn
    Vec3 position;
    float height = 0.5f;
    TextStyle style;
    bool billboard = true;
    Mat4 model;
};

// A flat quad in the world (the model's XY plane, `size` in world units).
struct SpriteItem {
    Mat4 model;
    Vec2 size{1, 1};
    Color color;
    uint8_t shape = 0;        // 0 rect, 1 circle, 2 rounded
    float cornerRadius = 0;   // rounded: fraction of the shorter half side
    int order = 0;            // higher draws later (on top)
};

// A soft disc on the ground under an object.
struct ShadowItem {
    Vec3 center;
    float radius = 0.5f;
    float alpha = 0.4f;
};

struct ParticleItem {
    Vec3 position;
    float size = 0.1f;  // world units, diameter
    Color color;
    bool additive = false;
};

struct Lighting {
    Vec3 direction = Vec3(-0.4f, -1.0f, -0.3f).Normalized();  // the way the light travels
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1.0f;
    Color ambientSky{0.62f, 0.7f, 0.85f, 1};     // from above
    Color ambientGround{0.42f, 0.38f, 0.36f, 1};  // bounced from below
};

struct Sky {
    bool enabled = false;
    Color top{0.38f, 0.66f, 0.98f, 1};
    Color horizon{0.82f, 0.92f, 1.0f, 1};
    Color bottom{0.93f, 0.95f, 0.98f, 1};
};

struct ViewCamera {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Color clearColor{0.5f, 0.7f, 0.9f, 1};
};

// ---- Screen items (pixels, origin bottom-left) -----------------------------------------------
// Mask: the screen covered except for a circular hole of `radius` pixels at `center`.
enum class UiKind : uint8_t { RoundRect, Triangle, Glyph, Image, Mask };

// One rounded rect, triangle, glyph, image or mask. Built through the helpers of UiDraw.
struct UiItem {
    UiKind kind = UiKind::RoundRect;
    Vec2 center;
    Vec2 half;            // half size of the shape (the quad is padded for softness)
    float radius = 0;     // corner radius
    float rotation = 0;   // radians, counter-clockwise
    float softness = 0;   // extra blur of the edge in pixels (drop shadows)
    float ring = 0;       // outline thickness; 0 fills the shape
    Color color;
    Vec4 uv;              // glyphs and images: u0 v0 u1 v1
    Vec2 p0, p1, p2;      // triangles: corners relative to `center`
    Color outlineColor;   // glyphs
    float outline = 0;    // glyphs: outline in distance-field units (0..0.5)
    int image = -1;       // images: an offscreen view's index
};

// ---- Views ------------------------------------------------------------------------------------
// Everything one camera sees.
struct WorldList {
    ViewCamera camera;
    Lighting lighting;
    Sky sky;
    std::vector<MeshItem> meshes;
    std::vector<ShadowItem> shadows;
    std::vector<LineItem> lines;
    std::vector<LabelItem> labels;
    std::vector<SpriteItem> sprites;
    std::vector<ParticleItem> particles;
    // Screen-space sprites and iris masks over this view, in order.
    std::vector<UiItem> overlay;
    void Clear() {
        meshes.clear();
        shadows.clear();
        lines.clear();
        labels.clear();
        sprites.clear();
        particles.clear();
        overlay.clear();
    }
};

// A second camera rendered into a texture that UI images show (the turntable).
struct OffscreenView {
    const void* source = nullptr;  // the camera it shows
    int width = 256, height = 256;
    WorldList world;
};

// Where the picture goes on the window: the window's size (0: the picture's own), the
// picture's bottom-left corner on it, and the colour of the window around it.
struct Placement {
    int surfaceWidth = 0, surfaceHeight = 0;
    int left = 0, bottom = 0;
    Color surround;
};

struct Frame {
    int width = 540, height = 960;  // the game's picture, pixels
    Placement placement;
    WorldList world;
    std::vector<OffscreenView> offscreen;
    std::vector<UiItem> ui;  // drawn in order over the world
    void Clear() {
        world.Clear();
        offscreen.clear();
        ui.clear();
    }
};

}  // namespace engine::gfx
