#pragma once
// The passes of one view, each decided from the scene's live renderables by one function:
// the frame builder calls them in turn for every camera it draws. Internal to the render
// layer (the frame builder and its tests).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame.h"
#include "engine/render/mesh_item.h"

namespace engine {
class Camera;
class RenderRegistry;
}

namespace engine::gfx {

class StaticBatcher;

// What a view is drawn from and into.
struct ViewInput {
    const RenderRegistry& registry;
    const Camera& camera;
    int width, height;           // pixels of its target
    Mat4 viewProj;
    float focalY;                // the projection's y scale
    Vec3 eye;
    StaticBatcher* batcher;      // the main view's; offscreen views merge nothing
    std::vector<MergedMesh>* merged;
};

// Storage the passes reuse from frame to frame, so a steady scene builds without allocating.
struct ViewScratch {
    std::vector<MeshItem> items;
    std::vector<uint32_t> order, dynamic;
    std::vector<Vec3> linePoints, lineSides;
    struct PlacedLabel {
        uint32_t label;
        Vec2 screen;
        float px, rotation, depth;
    };
    std::vector<PlacedLabel> placed;
    struct Over {  // a screen sprite or iris mask, waiting to be put in order
        int order;
        uint32_t seq;
        UiItem item;
    };
    std::vector<Over> over;
    std::vector<uint32_t> spriteOrder;
};

// Whether `camera` draws objects on `layer`.
bool Sees(const Camera& camera, int layer);

// Every visible submesh of the view into scratch.items (material i for submesh i), and the
// blob shadows of those that cast one.
void CollectMeshes(const ViewInput& in, ViewScratch& s, View& v);
// Opaque items into merged geometry and instanced runs; transparent ones into runs far to near.
void OrderMeshes(const ViewInput& in, ViewScratch& s, View& v);
// Particles (alpha-blended far to near, additive ones as glows), then the halos of glowing meshes.
void AddParticles(const ViewInput& in, ViewScratch& s, View& v);
// Lines as camera-facing strips.
void AddLines(const ViewInput& in, ViewScratch& s, View& v);
// World sprites in their order; screen sprites and iris masks into the overlay.
void AddSprites(const ViewInput& in, ViewScratch& s, View& v);
// World labels laid out in the view's pixels, far ones first.
void AddLabels(const ViewInput& in, ViewScratch& s, View& v);

// The instance record of one item: its model, normal matrix, colour and emissive.
void FillMeshInstance(const MeshItem& m, MeshInstance& out);

}  // namespace engine::gfx
