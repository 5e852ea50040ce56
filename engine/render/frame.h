#pragma once
// What the GLES 3 renderer draws in one frame, already decided: every view's passes with
// their instance records laid out as the shaders read them, the runs of equal meshes that
// draw as one instanced call, the merged still geometry, the blob shadows, halos, masks and
// laid-out labels. The frame builder (frame_builder.h) flattens a scene into it; the
// renderer only uploads and draws it, so everything here can be tested without GL.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::gfx {

// ---- Text -------------------------------------------------------------------------------------------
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

// ---- Instance records (plain floats, in the order the shaders take them) ------------------------------
struct MeshInstance {
    float model[16];
    float normal[9];    // inverse transpose of the model's 3x3, column-major
    float color[4];
    float emissive[4];  // rgb premultiplied by its strength; w: 1 lit, 0 unlit
};
static_assert(sizeof(MeshInstance) == 33 * 4);

// A soft round blob facing the camera (particles, halos) or lying on the ground (shadows).
struct DiscInstance {
    float posSize[4];  // centre xyz, diameter
    float color[4];
};

struct SpriteInstance {
    float model[16];
    float color[4];
    float shape[4];  // half width, half height, corner radius
};

struct LineVertex {
    float pos[3];
    float color[4];
    float across;  // -1 and 1 on the two edges of the strip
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

// ---- Meshes ---------------------------------------------------------------------------------------
// One submesh's triangles for instances [firstInstance, firstInstance + instanceCount) of
// the view: one instanced call.
struct MeshRun {
    const Mesh* mesh = nullptr;
    uint32_t firstIndex = 0, indexCount = 0;  // within the mesh, whole triangles
    uint32_t firstInstance = 0, instanceCount = 0;
};

// Geometry merged on the CPU: world-space vertices (position, normal, colour: 10 floats)
// with the items' colours baked in, drawn in one call with one identity instance. The
// renderer keeps its copy in slot `slot` and uploads again only the vertices and indices
// the frame names as changed since that copy.
struct MergedMesh {
    uint32_t slot = 0;
    const std::vector<float>* vertices = nullptr;
    const std::vector<uint32_t>* indices = nullptr;
    uint64_t revision = 0;        // changes whenever anything in it changes
    uint64_t baseRevision = 0;    // the revision the changed ranges below are counted from
    uint32_t dirtyVertexFirst = 0, dirtyVertexEnd = 0;  // in floats
    uint32_t dirtyIndexFirst = 0, dirtyIndexEnd = 0;
    bool streamed = false;        // made again every frame
    MeshInstance instance;
};

// ---- Views ------------------------------------------------------------------------------------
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

// Everything one camera sees, pass by pass in the order they are drawn:
//   opaque: merged geometry, then the runs; the sky where nothing covers it; blob shadows;
//   transparent runs (far to near); lines; particles (far to near), then additive glows
//   (additive particles and the halos of glowing meshes); world sprites (in their order);
//   labels laid out in pixels; the screen overlay (screen sprites and iris masks, in order).
struct View {
    ViewCamera camera;
    Lighting lighting;
    Sky sky;
    std::vector<MeshInstance> instances;  // every run's instances
    std::vector<uint32_t> merged;         // into Frame::merged
    std::vector<MeshRun> opaque, transparent;
    std::vector<DiscInstance> shadows, particles, glows;
    std::vector<LineVertex> lines;
    std::vector<SpriteInstance> sprites;
    std::vector<UiItem> labels;
    std::vector<UiItem> overlay;
    int mergedItems = 0, movingItems = 0;  // items in the merged geometry, still and moving
    void Clear() {
        instances.clear();
        merged.clear();
        opaque.clear();
        transparent.clear();
        shadows.clear();
        particles.clear();
        glows.clear();
        lines.clear();
        sprites.clear();
        labels.clear();
        overlay.clear();
        mergedItems = movingItems = 0;
    }
};

// A second camera rendered into a texture that UI images show (the turntable).
struct OffscreenView {
    const void* source = nullptr;  // the camera it shows
    int width = 256, height = 256;
    View world;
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
    View world;
    std::vector<OffscreenView> offscreen;
    std::vector<UiItem> ui;  // drawn in order over the world
    std::vector<MergedMesh> merged;
    void Clear() {
        world.Clear();
        offscreen.clear();
        ui.clear();
        merged.clear();
    }
};

// The index in frame.offscreen of the view that shows `camera` (a raw image's), added the
// first time it is asked for: a camera is drawn once per frame however many images show it.
// The frame builder fills the views after the UI is built.
int OffscreenFor(Frame& frame, const void* camera, int width, int height);

}  // namespace engine::gfx
