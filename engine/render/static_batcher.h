#pragma once
// Merges the world's still, one-off meshes into one mesh per material, so that the trees,
// benches, signs and charger parts of a location cost a draw call or two instead of one
// each. Repeated meshes are already drawn instanced; what is left are runs of a few items,
// each of its own geometry.
//
// Nothing is marked static by hand: an item (a mesh, submesh and its place among the items
// of that mesh) that has kept its placement and material for `kStillFrames` frames joins
// the merged set; one that moves or changes leaves it at once. Only what changes is
// touched: a joining item's vertices are placed and added at the end of its group, a
// leaving one's triangles are blanked where they lie, and a group is packed again only
// when more than half of it is blank. A still scene changes nothing.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh_item.h"

namespace engine::gfx {

class StaticBatcher {
public:
    static constexpr int kStillFrames = 30;
    static constexpr size_t kMaxRun = 24;  // longer runs stay instanced (one call already)
    static constexpr size_t kMovingRunVertices = 1024;

    // One merged mesh: world-space vertices with the items' colours baked in, drawn with
    // one identity instance and the group's emissive and lit flag.
    struct Group {
        bool lit = true;
        Color emissive = Color::Clear();
        std::vector<float> vertices;  // position xyz, normal xyz, colour rgba per vertex
        std::vector<uint32_t> indices;
        uint32_t live = 0;            // items in it
        uint32_t blankIndices = 0;    // indices of items that left, blanked in place
        // What changed in the last Update: `revision` is new after every change; the ranges
        // (floats, indices) hold what changed since `baseRevision` (0: everything).
        uint64_t revision = 0, baseRevision = 0;
        uint32_t dirtyVertices[2] = {0, 0}, dirtyIndices[2] = {0, 0};
    };

    // Sorts the opaque `items` (indices in `order`, grouped by mesh and submesh) into the
    // merged set or `dynamic` (drawn as usual). True when a group changed.
    bool Update(const std::vector<MeshItem>& items, const std::vector<uint32_t>& order, std::vector<uint32_t>& dynamic);

    // Moving runs of small meshes (the runs in `dynamic` of at most kMovingRunVertices
    // vertices in all) leave `dynamic` and are merged, placed as they are this frame, into
    // moving(): the one-off moving parts of a scene (a string of lights, a gate, a trolley)
    // cost a call or two instead of one each. Big meshes and long runs stay instanced.
    void MergeMoving(const std::vector<MeshItem>& items, std::vector<uint32_t>& dynamic);

    // Groups with no indices are empty ones kept for their storage: draw none of them.
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<Group>& moving() const { return moving_; }
    size_t mergedItems() const { return merged_.size(); }
    // Bytes the merged geometry holds (still and moving), storage kept for reuse included.
    size_t HeldBytes() const;

private:
    // An item as last seen, and where its geometry lies in its group while it is merged.
    struct Tracked {
        Mat4 model;
        Color color, emissive;
        bool lit = true;
        int stillFrames = 0;
        int64_t seen = 0;
        bool inGroup = false;
        int64_t mergedAt = 0;  // the last frame it was merged in
        uint32_t group = 0, firstIndex = 0, indexCount = 0;
    };
    void Classify(const std::vector<MeshItem>& items, const std::vector<uint32_t>& order, std::vector<uint32_t>& dynamic);
    bool Leave();
    bool Join(const std::vector<MeshItem>& items);
    void Pack(uint32_t group, const std::vector<MeshItem>& items);

    std::unordered_map<uint64_t, Tracked> tracked_;
    std::vector<uint32_t> merged_;               // indices into this frame's items
    std::vector<uint64_t> mergedKeys_;           // their keys
    std::vector<uint32_t> joining_;              // into merged_: not merged the frame before
    std::vector<Group> groups_;
    std::vector<Group> moving_;  // made again every frame, keeping its storage
    uint64_t revision_ = 0;
    int64_t frame_ = 0;
};

}  // namespace engine::gfx
