#pragma once
// What the scene shows this frame, as flat lists for a render backend: the backend never
// walks the scene graph. Collect refills the lists from the scene's live renderables,
// keeping their storage, so a steady scene collects without allocating.
//
// Pointers and views in the lists (meshes, texts) point into the scene's components and
// stay valid until the scene next changes: collect, then draw, then step.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace engine {

class Scene;

struct MeshDraw {
    const Mesh* mesh = nullptr;
    Mat4 model;
    uint32_t firstMaterial = 0;  // into RenderWorld::materials; at least one per draw
    uint32_t materialCount = 1;
    bool castShadow = false;
    float shadowRadius = 0;
    bool glow = false;
    int layer = 0;
};

struct LineDraw {
    uint32_t firstPoint = 0;  // into RenderWorld::linePoints, world space
    uint32_t pointCount = 0;
    float width = 0.1f;
    Color color;
    Color emissive;
    int layer = 0;
};

struct LabelDraw {
    std::string_view text;
    Vec3 position;  // world
    Mat4 model;     // for labels that do not face the camera
    float size = 0.5f;
    Color color;
    Color outlineColor;
    float outline = 0;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool billboard = true;
    int layer = 0;
};

struct SpriteDraw {
    Mat4 model;  // world, or pixels for screen-space sprites
    Vec2 size;
    Color color;
    SpriteShape shape = SpriteShape::Rect;
    float cornerRadius = 0;
    bool screenSpace = false;
    int order = 0;
    int layer = 0;
};

struct MaskDraw {
    Color color;
    Vec2 center;       // fraction of the screen
    float holeRadius;  // fraction of the screen diagonal, 0..1
    int order = 0;
};

struct ParticleDraw {
    Vec3 position;  // world
    float size = 0;
    Color color;
    bool additive = false;
    int layer = 0;
};

struct SkyDraw {
    Color top, horizon, bottom;
};

struct LightDraw {
    Vec3 direction;
    Color color;
    float intensity = 1;
    Color ambient, groundAmbient;
};

class RenderWorld {
public:
    // Refills every list from the scene's live, visible renderables.
    void Collect(Scene& scene);
    void Clear();

    std::vector<MeshDraw> meshes;
    std::vector<Material> materials;
    std::vector<LineDraw> lines;
    std::vector<Vec3> linePoints;
    std::vector<LabelDraw> labels;
    std::vector<SpriteDraw> sprites;
    std::vector<MaskDraw> masks;         // fully open ones are left out
    std::vector<ParticleDraw> particles;
    bool hasSky = false;
    SkyDraw sky;
    bool hasLight = false;
    LightDraw light;
};

}  // namespace engine
