#pragma once
// Triangle meshes as data, the procedural generators content/ builds its models from, and
// a builder that merges transformed primitives into one mesh.
//
// Meshes are shared and immutable once handed out (std::shared_ptr<const Mesh>), so the
// renderer can upload each one once and instance every renderer that uses it. Triangles
// wind counter-clockwise seen from outside.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// ---- Mesh -------------------------------------------------------------------------------------
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct Bounds {
    Vec3 min, max;
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& o);             // a copy is a new mesh with its own id
    Mesh& operator=(const Mesh& o);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;       // one per position, unit length
    std::vector<Color> colors;       // empty, or one per position (multiplies the material)
    std::vector<Vec2> uvs;           // empty, or one per position
    std::vector<uint32_t> indices;   // triangles
    std::vector<SubMesh> submeshes;  // empty: one submesh of every index; else material i draws range i
    Bounds bounds;

    // Names this geometry for the renderer's GPU cache; unique in the process.
    uint64_t id() const { return id_; }
    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    int SubMeshCount() const { return submeshes.empty() ? 1 : int(submeshes.size()); }
    SubMesh GetSubMesh(int i) const;

    void RecomputeBounds();
    // "" when the mesh is well formed; else what is wrong (sizes, indices out of range).
    std::string Validate() const;

private:
    uint64_t id_;
};

// ---- Generators -----------------------------------------------------------------------------------
// Each returns a shared mesh cached by its parameters: 500 boxes of one size are one mesh.
// Every shape is centred on the origin, its axis (if any) along +Y. Negative or non-finite
// sizes and too few segments throw std::invalid_argument naming the shape and parameter.
namespace meshes {
std::shared_ptr<const Mesh> Box(Vec3 size = {1, 1, 1});
// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
std::shared_ptr<const Mesh> RoundedBox(Vec3 size = {1, 1, 1}, float radius = 0.1f, int segments = 3);
std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
// `height` is the whole capsule, tip to tip (at least two radii).
std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
// A quad on XZ facing +Y.
std::shared_ptr<const Mesh> Plane(float width = 1, float depth = 1);
std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
// A ring lying on XZ: `radius` to the tube's centre, `tube` the tube's radius.
std::shared_ptr<const Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);
size_t CacheSize();
}  // namespace meshes

// ---- Builder ----------------------------------------------------------------------------------------
// Merges transformed copies of meshes into one (an athlete from a capsule, a sphere and four
// short limbs). Parts may carry a vertex colour and go to a submesh (a material slot).
class MeshBuilder {
public:
    MeshBuilder& Add(const Mesh& mesh, const Mat4& transform, int submesh = 0);
    MeshBuilder& Add(const Mesh& mesh, const Mat4& transform, Color color, int submesh = 0);
    MeshBuilder& Add(const Mesh& mesh, Vec3 position, Quat rotation = {}, Vec3 scale = {1, 1, 1}, int submesh = 0);
    MeshBuilder& Add(const std::shared_ptr<const Mesh>& mesh, Vec3 position, Quat rotation = {},
                     Vec3 scale = {1, 1, 1}, int submesh = 0);

    size_t VertexCount() const { return positions_.size(); }
    // A fresh mesh; the builder may go on and build more.
    std::shared_ptr<const Mesh> Build() const;

private:
    MeshBuilder& AddPart(const Mesh& mesh, const Mat4& transform, const Color* color, int submesh);

    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<Vec2> uvs_;
    std::vector<std::vector<uint32_t>> indices_;  // per submesh
    bool anyColor_ = false;
    bool anyUv_ = false;
};

}  // namespace engine
