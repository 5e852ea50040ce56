/*
 * Builds, checks and joins triangle meshes held as parallel vertex arrays plus an index list. A
 * shape function in `meshes` checks its arguments, then asks `Cached` for the mesh under those
 * numbers; the matching `Make...` function runs on a miss, so equal requests share one constant
 * mesh. MeshBuilder takes the other path: its `Add` overloads feed `AddPart`, which transforms a
 * validated mesh into growing arrays, and `Build` copies these out as a new mesh. The cache is
 * process-wide state behind one mutex, and mesh ids come from one atomic counter.
 */
#include "engine/render/mesh.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace engine {

// ---- Mesh -------------------------------------------------------------------------------------
namespace {
// Ids start at 1, so 0 is not handed out. Relaxed ordering is enough because the callers need
// distinct numbers, not any ordering of other memory.
uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy takes its own id, since the two meshes can be changed separately from here on. The
// members are listed by hand, so a new data member of Mesh has to be added both here and in the
// assignment below.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions), normals(o.normals), colors(o.colors), uvs(o.uvs), indices(o.indices),
      submeshes(o.submeshes), bounds(o.bounds), id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& o) {
    // Self-assignment changes no contents, so the mesh keeps its id.
    if (this == &o) return *this;
    positions = o.positions;
    normals = o.normals;
    colors = o.colors;
    uvs = o.uvs;
    indices = o.indices;
    submeshes = o.submeshes;
    bounds = o.bounds;
    id_ = NextMeshId();  // different contents under the old id would fool the GPU cache
    return *this;
}

// A mesh without a submesh list counts as one submesh over all its indices, whatever `i` is: with
// 36 indices even i = 5 gives {0, 36}. Once there is a list, an index outside it gives a default
// SubMesh instead of failing.
SubMesh Mesh::GetSubMesh(int i) const {
    if (submeshes.empty()) return {0, uint32_t(indices.size())};
    if (i < 0 || i >= int(submeshes.size())) return {};
    return submeshes[size_t(i)];
}

void Mesh::RecomputeBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box:
    // vertices with x from 5 to 7 must give a minimum of 5, not 0.
    bounds.min = bounds.max = positions[0];
    for (const Vec3& p : positions) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z)};
    }
}

// Returns the first problem found as text, or an empty string when the mesh is consistent. Normals
// are required for each vertex, while colours and uvs may be left out altogether but not in part.
// A mesh with no vertices and no indices passes.
std::string Mesh::Validate() const {
    size_t n = positions.size();
    if (normals.size() != n)
        return "mesh has " + std::to_string(normals.size()) + " normals for " + std::to_string(n) + " positions";
    if (!colors.empty() && colors.size() != n)
        return "mesh has " + std::to_string(colors.size()) + " colours for " + std::to_string(n) + " positions";
    if (!uvs.empty() && uvs.size() != n)
        return "mesh has " + std::to_string(uvs.size()) + " uvs for " + std::to_string(n) + " positions";
    if (indices.size() % 3 != 0) return "mesh index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (uint32_t i : indices)
        if (i >= n) return "mesh index " + std::to_string(i) + " is out of range (" + std::to_string(n) + " vertices)";
    // The sum is done in 64 bits because it could wrap in 32: a first index of 4294967295 plus a
    // count of 2 would become 1 and pass the test.
    for (const SubMesh& s : submeshes)
        if (uint64_t(s.firstIndex) + s.indexCount > indices.size()) return "mesh submesh runs past its indices";
    return {};
}

// ---- Generators ---------------------------------------------------------------------------------
namespace meshes {
namespace {

// Besides giving a readable error, this keeps NaN out of the cache keys, where it would break the
// ordering the map depends on. Zero is allowed, so the generators must cope with flat shapes.
void CheckSize(const char* shape, const char* param, float v) {
    if (!std::isfinite(v) || v < 0)
        throw std::invalid_argument(std::string(shape) + ": " + param + " " + std::to_string(v) +
                                    " must be finite and not negative");
}
// The upper limit also bounds the vertex count: a sphere at 1024 by 1024 has 1025 * 1025 =
// 1,050,625 vertices, which fits easily in 32-bit indices.
void CheckSegments(const char* shape, const char* param, int v, int min) {
    if (v < min || v > 1024)
        throw std::invalid_argument(std::string(shape) + ": " + param + " " + std::to_string(v) + " must be in " +
                                    std::to_string(min) + "..1024");
}

// Parameters of one cached shape; -0 and 0 are the same size.
struct Key {
    int kind;
    float f[4];
    int i[2];
    bool operator<(const Key& o) const {
        return std::tie(kind, f[0], f[1], f[2], f[3], i[0], i[1]) <
               std::tie(o.kind, o.f[0], o.f[1], o.f[2], o.f[3], o.i[0], o.i[1]);
    }
};
// Part of the key because different shapes can have the same numbers: a cylinder and a cone of
// equal radius, height and segments differ in the cache by this value alone. It is unscoped so
// that it converts to the `int` in Key.
enum Kind { kBox, kRoundedBox, kSphere, kCylinder, kCapsule, kPlane, kCone, kTorus };

// Held for every use of `Cache()`. Both are function-local statics, so they are built on first use
// and work even when a shape is requested during static initialisation.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
std::map<Key, std::shared_ptr<const Mesh>>& Cache() {
    static std::map<Key, std::shared_ptr<const Mesh>> c;
    return c;
}

// Returns the mesh stored under `key`, calling `make` the first time. `make` runs with the mutex
// held, so it must not call a public shape function: that would lock the same non-recursive mutex
// again. If `make` throws, the slot stays null and the next request tries again. Nothing here
// removes entries, so a cached mesh stays alive after its users drop it.
template <class Make>
std::shared_ptr<const Mesh> Cached(Key key, Make&& make) {
    for (float& f : key.f) f += 0.0f;  // folds -0 into 0
    std::lock_guard lock(CacheMutex());
    auto& slot = Cache()[key];
    if (!slot) {
        auto m = std::make_shared<Mesh>(make());
        m->RecomputeBounds();
        slot = std::move(m);
    }
    return slot;
}

void Tri(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

uint32_t Vertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return uint32_t(m.positions.size() - 1);
}

// Faces of an axis-aligned box: normal, and a tangent `u` with v = n x u, so that
// (u, v, n) is right-handed and u-then-v runs counter-clockwise seen from outside.
struct Face {
    Vec3 n, u;
};
constexpr Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}},
    {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}},
};

// Half extent of the box along an axis. The absolute value is needed because half of the face
// normals, and some tangents, point in negative directions.
float Along(Vec3 half, Vec3 axis) { return std::fabs(Dot(half, axis)); }

// A grid over one box face from coordinate lists along u and v; `place` maps a point of
// the flat face to the final vertex (position, normal).
template <class Place>
void FaceGrid(Mesh& m, const Face& f, Vec3 half, const std::vector<float>& us, const std::vector<float>& vs,
              Place&& place) {
    // `us` and `vs` are signed distances from the face centre and must rise, since the winding
    // below follows that order. Two values in each give a single quad. Vertices are not shared
    // with other faces, so each face can have its own normals and uvs.
    Vec3 v = Cross(f.n, f.u);
    float hu = Along(half, f.u), hv = Along(half, v), hn = Along(half, f.n);
    uint32_t base = uint32_t(m.positions.size());
    for (size_t j = 0; j < vs.size(); ++j)
        for (size_t i = 0; i < us.size(); ++i) {
            Vec3 p = f.n * hn + f.u * us[i] + v * vs[j];
            auto [pos, nrm] = place(p);
            // Texture coordinates come from the flat position, before `place` moves it, and run
            // from 0 at -hu to 1 at +hu. A side of zero length would divide by zero, so it gets
            // the middle value 0.5.
            Vertex(m, pos, nrm, {hu > 0 ? 0.5f + us[i] / (2 * hu) : 0.5f, hv > 0 ? 0.5f + vs[j] / (2 * hv) : 0.5f});
        }
    uint32_t w = uint32_t(us.size());
    for (uint32_t j = 0; j + 1 < vs.size(); ++j)
        for (uint32_t i = 0; i + 1 < w; ++i) {
            uint32_t a = base + j * w + i;
            Tri(m, a, a + 1, a + w + 1);
            Tri(m, a, a + w + 1, a + w);
        }
}

Mesh MakeBox(Vec3 size) {
    Mesh m;
    Vec3 half = size * 0.5f;
    // Six faces of four vertices each, 24 in all rather than 8, because a corner needs a different
    // normal on each of the three faces that meet there.
    for (const Face& f : kFaces) {
        Vec3 v = Cross(f.n, f.u);
        float hu = Along(half, f.u), hv = Along(half, v);
        FaceGrid(m, f, half, {-hu, hu}, {-hv, hv}, [&](Vec3 p) { return std::pair{p, f.n}; });
    }
    return m;
}

// Coordinates across one face of a rounded box: the flat middle, then `steps` points over
// this face's half of each rounded edge, evenly spaced in angle (0..45 degrees).
std::vector<float> RoundedCoords(float half, float radius, int steps) {
    float inner = half - radius;
    std::vector<float> side;
    // The tangent makes the spacing even in angle once the point is projected onto the rounding.
    // With half 1, radius 0.5 and 2 steps, `inner` is 0.5 and the list is 0.5, 0.707, 1. The last
    // entry lies at 45 degrees, where the neighbouring face takes over.
    for (int k = 0; k <= steps; ++k) side.push_back(inner + radius * std::tan(kPi / 4 * float(k) / float(steps)));
    std::vector<float> out;
    for (int k = steps; k >= 0; --k) out.push_back(-side[size_t(k)]);
    // With no flat middle, -side[0] and side[0] are both about zero, so one is skipped to avoid a
    // column of quads without width. The example above keeps both and gives -1, -0.707, -0.5, 0.5,
    // 0.707, 1.
    for (int k = (inner > 1e-6f ? 0 : 1); k <= steps; ++k) out.push_back(side[size_t(k)]);
    return out;
}

Mesh MakeRoundedBox(Vec3 size, float radius, int segments) {
    Vec3 half = size * 0.5f;
    // The radius must be at most half the shortest side, or a component here goes negative and the
    // `std::clamp` calls below get a low bound above the high one. RoundedBox limits it before
    // calling.
    Vec3 inner = half - Vec3(radius, radius, radius);
    Mesh m;
    for (const Face& f : kFaces) {
        Vec3 v = Cross(f.n, f.u);
        auto us = RoundedCoords(Along(half, f.u), radius, segments);
        auto vs = RoundedCoords(Along(half, v), radius, segments);
        // Each point of the flat face is pushed out from the inner box by the radius,
        // along the direction from its nearest inner point: flat in the middle, round at
        // the edges, and the same vertex where two faces meet.
        FaceGrid(m, f, half, us, vs, [&](Vec3 p) {
            Vec3 q{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                   std::clamp(p.z, -inner.z, inner.z)};
            Vec3 n = (p - q).Normalized();
            // If the radius is so small that `half - radius` rounds back to `half`, p and q can
            // coincide and there is no direction to use, so the face normal stands in.
            if (n.SqrLength() == 0) n = f.n;
            return std::pair{q + n * radius, n};
        });
    }
    return m;
}

// Rows of latitude from the top down, each `segments` + 1 vertices around (the seam is
// duplicated for the uvs). `rows` holds (polar angle, y offset) per row.
Mesh MakeLatheRows(float radius, int segments, const std::vector<std::pair<float, float>>& rows) {
    Mesh m;
    // At least two rows are needed, as one would make this zero and the v coordinate below divides
    // by it.
    float totalV = float(rows.size() - 1);
    for (size_t r = 0; r < rows.size(); ++r) {
        auto [phi, dy] = rows[r];
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * kPi * float(s) / float(segments);
            // The angle runs from 0 at the top to pi at the bottom, and the unit normal doubles as
            // the direction of the vertex from its row's centre. The y offset shifts the position
            // but not the normal, which is what lets a capsule reuse this.
            Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            Vertex(m, n * radius + Vec3(0, dy, 0), n, {float(s) / float(segments), 1 - float(r) / totalV});
        }
    }
    uint32_t w = uint32_t(segments + 1);
    for (uint32_t r = 0; r + 1 < rows.size(); ++r)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            uint32_t a = r * w + s, b = a + w;
            // A pole row is a ring of vertices at one point, so its quads shrink to single
            // triangles. A sphere thus has 2 * segments * (rings - 1) triangles: 3 segments and 2
            // rings give 6.
            bool topPole = rows[r].first <= 0;
            bool bottomPole = rows[r + 1].first >= kPi;
            if (!topPole) Tri(m, a, a + 1, b);  // at a pole this triangle has no area
            if (!bottomPole) Tri(m, a + 1, b + 1, b);
        }
    return m;
}

Mesh MakeSphere(float radius, int segments, int rings) {
    std::vector<std::pair<float, float>> rows;
    for (int r = 0; r <= rings; ++r) rows.push_back({kPi * float(r) / float(rings), 0.0f});
    // The pole tests in MakeLatheRows compare exactly, and rounding could leave the computed last
    // angle just under `kPi`, so both ends are set outright.
    rows.front().first = 0;
    rows.back().first = kPi;
    return MakeLatheRows(radius, segments, rows);
}

Mesh MakeCapsule(float radius, float height, int segments, int rings) {
    // The height includes both round ends: radius 0.5 and height 2 give 0.5 here, and the top pole
    // lands at 0.5 + 0.5 = 1, half the height.
    float halfBody = (height - 2 * radius) * 0.5f;
    std::vector<std::pair<float, float>> rows;
    for (int r = 0; r <= rings; ++r) rows.push_back({kPi / 2 * float(r) / float(rings), halfBody});
    // The equator occurs twice, once at each end of the body, with the same normals. The band
    // between these two rows is the straight side; at a height of exactly two radii it has no
    // length.
    for (int r = 0; r <= rings; ++r) rows.push_back({kPi / 2 + kPi / 2 * float(r) / float(rings), -halfBody});
    rows.front().first = 0;
    rows.back().first = kPi;
    return MakeLatheRows(radius, segments, rows);
}

// A flat disc of `segments` facing +Y (up = true) or -Y at height y.
void Cap(Mesh& m, float radius, float y, int segments, bool up) {
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    // The disc has its own centre and rim vertices, so its flat normal does not blend with the
    // side of the shape and the edge stays sharp.
    uint32_t c = Vertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float t = 2 * kPi * float(s) / float(segments);
        Vertex(m, {radius * std::cos(t), y, radius * std::sin(t)}, n, {0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        uint32_t a = c + 1 + s;
        // Growing angles run from +X towards +Z, which is clockwise seen from above, so the upward
        // disc swaps the order to face outward.
        if (up)
            Tri(m, c, a + 1, a);
        else
            Tri(m, c, a, a + 1);
    }
}

Mesh MakeCylinder(float radius, float height, int segments) {
    Mesh m;
    float h = height * 0.5f;
    for (int row = 0; row < 2; ++row)
        for (int s = 0; s <= segments; ++s) {
            float t = 2 * kPi * float(s) / float(segments);
            Vec3 n{std::cos(t), 0, std::sin(t)};
            Vertex(m, n * radius + Vec3(0, row == 0 ? h : -h, 0), n, {float(s) / float(segments), row == 0 ? 1.0f : 0.0f});
        }
    uint32_t w = uint32_t(segments + 1);
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        Tri(m, s, s + 1, s + w);
        Tri(m, s + 1, s + w + 1, s + w);
    }
    Cap(m, radius, h, segments, true);
    Cap(m, radius, -h, segments, false);
    return m;
}

Mesh MakeCone(float radius, float height, int segments) {
    Mesh m;
    float h = height * 0.5f;
    float slant = std::sqrt(radius * radius + height * height);
    auto normalAt = [&](float t) {
        // This is perpendicular to the sloping side: radius 3 and height 4 give a slant of 5 and a
        // normal with 0.8 outward and 0.6 up. A cone with neither radius nor height has no slope,
        // and the test avoids dividing by zero.
        return slant > 0 ? Vec3(height * std::cos(t), radius, height * std::sin(t)) / slant : Vec3::Up();
    };
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * kPi * float(s) / float(segments), t1 = 2 * kPi * float(s + 1) / float(segments);
        // The tip is split per side so each carries the normal of its own slice.
        uint32_t tip = Vertex(m, {0, h, 0}, normalAt((t0 + t1) * 0.5f), {(float(s) + 0.5f) / float(segments), 1});
        uint32_t b0 = Vertex(m, {radius * std::cos(t0), -h, radius * std::sin(t0)}, normalAt(t0), {float(s) / float(segments), 0});
        uint32_t b1 = Vertex(m, {radius * std::cos(t1), -h, radius * std::sin(t1)}, normalAt(t1), {float(s + 1) / float(segments), 0});
        Tri(m, tip, b1, b0);
    }
    Cap(m, radius, -h, segments, false);
    return m;
}

Mesh MakeTorus(float radius, float tube, int segments, int sides) {
    Mesh m;
    for (int i = 0; i <= segments; ++i) {
        float t = 2 * kPi * float(i) / float(segments);
        for (int j = 0; j <= sides; ++j) {
            float p = 2 * kPi * float(j) / float(sides);
            // `p` turns around the tube and `t` around the ring. Both loops run one step past the
            // last side, so the seams have duplicate vertices that carry uv 1 instead of 0.
            Vec3 n{std::cos(p) * std::cos(t), std::sin(p), std::cos(p) * std::sin(t)};
            Vec3 c{radius * std::cos(t), 0, radius * std::sin(t)};
            Vertex(m, c + n * tube, n, {float(i) / float(segments), float(j) / float(sides)});
        }
    }
    uint32_t w = uint32_t(sides + 1);
    for (uint32_t i = 0; i < uint32_t(segments); ++i)
        for (uint32_t j = 0; j < uint32_t(sides); ++j) {
            uint32_t a = i * w + j;
            Tri(m, a, a + 1, a + w);
            Tri(m, a + 1, a + w + 1, a + w);
        }
    return m;
}

}  // namespace

std::shared_ptr<const Mesh> Box(Vec3 size) {
    CheckSize("Box", "size.x", size.x);
    CheckSize("Box", "size.y", size.y);
    CheckSize("Box", "size.z", size.z);
    return Cached({kBox, {size.x, size.y, size.z, 0}, {0, 0}}, [&] { return MakeBox(size); });
}

std::shared_ptr<const Mesh> RoundedBox(Vec3 size, float radius, int segments) {
    CheckSize("RoundedBox", "size.x", size.x);
    CheckSize("RoundedBox", "size.y", size.y);
    CheckSize("RoundedBox", "size.z", size.z);
    CheckSize("RoundedBox", "radius", radius);
    CheckSegments("RoundedBox", "segments", segments, 1);
    // Limiting the radius before the key is built lets oversized requests share one entry: for a
    // size of 1 x 0.2 x 1, radii of 0.3 and 0.5 both become 0.1.
    radius = std::min(radius, 0.5f * std::min({size.x, size.y, size.z}));
    // Also taken when a side is zero. The call is made outside `Cached`, so Box can take the lock
    // itself, and the result is the same mesh a plain Box request gets.
    if (radius <= 0) return Box(size);
    return Cached({kRoundedBox, {size.x, size.y, size.z, radius}, {segments, 0}},
                  [&] { return MakeRoundedBox(size, radius, segments); });
}

std::shared_ptr<const Mesh> Sphere(float radius, int segments, int rings) {
    CheckSize("Sphere", "radius", radius);
    CheckSegments("Sphere", "segments", segments, 3);
    CheckSegments("Sphere", "rings", rings, 2);
    return Cached({kSphere, {radius, 0, 0, 0}, {segments, rings}}, [&] { return MakeSphere(radius, segments, rings); });
}

std::shared_ptr<const Mesh> Cylinder(float radius, float height, int segments) {
    CheckSize("Cylinder", "radius", radius);
    CheckSize("Cylinder", "height", height);
    CheckSegments("Cylinder", "segments", segments, 3);
    return Cached({kCylinder, {radius, height, 0, 0}, {segments, 0}}, [&] { return MakeCylinder(radius, height, segments); });
}

std::shared_ptr<const Mesh> Capsule(float radius, float height, int segments, int rings) {
    CheckSize("Capsule", "radius", radius);
    CheckSize("Capsule", "height", height);
    CheckSegments("Capsule", "segments", segments, 3);
    CheckSegments("Capsule", "rings", rings, 1);
    // A smaller height would make the half body negative and push the two round ends through each
    // other.
    if (height < 2 * radius)
        throw std::invalid_argument("Capsule: height " + std::to_string(height) + " is the whole capsule and must be at least two radii (" +
                                    std::to_string(2 * radius) + ")");
    return Cached({kCapsule, {radius, height, 0, 0}, {segments, rings}},
                  [&] { return MakeCapsule(radius, height, segments, rings); });
}

std::shared_ptr<const Mesh> Plane(float width, float depth) {
    CheckSize("Plane", "width", width);
    CheckSize("Plane", "depth", depth);
    return Cached({kPlane, {width, depth, 0, 0}, {0, 0}}, [&] {
        Mesh m;
        Vec3 half{width * 0.5f, 0, depth * 0.5f};
        // Entry 2 is the +Y face, so the order of `kFaces` matters here. The plane is a single
        // quad facing up, with u growing along +X and v along -Z.
        const Face& up = kFaces[2];
        FaceGrid(m, up, half, {-half.x, half.x}, {-half.z, half.z}, [&](Vec3 p) { return std::pair{p, up.n}; });
        return m;
    });
}

std::shared_ptr<const Mesh> Cone(float radius, float height, int segments) {
    CheckSize("Cone", "radius", radius);
    CheckSize("Cone", "height", height);
    CheckSegments("Cone", "segments", segments, 3);
    return Cached({kCone, {radius, height, 0, 0}, {segments, 0}}, [&] { return MakeCone(radius, height, segments); });
}

std::shared_ptr<const Mesh> Torus(float radius, float tube, int segments, int sides) {
    CheckSize("Torus", "radius", radius);
    CheckSize("Torus", "tube", tube);
    CheckSegments("Torus", "segments", segments, 3);
    CheckSegments("Torus", "sides", sides, 3);
    return Cached({kTorus, {radius, tube, 0, 0}, {segments, sides}}, [&] { return MakeTorus(radius, tube, segments, sides); });
}

size_t CacheSize() {
    std::lock_guard lock(CacheMutex());
    return Cache().size();
}

}  // namespace meshes

// ---- Builder ---------------------------------------------------------------------------------------
MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const Mat4& transform, int submesh) {
    return AddPart(mesh, transform, nullptr, submesh);
}
MeshBuilder& MeshBuilder::Add(const Mesh& mesh, const Mat4& transform, Color color, int submesh) {
    return AddPart(mesh, transform, &color, submesh);
}
MeshBuilder& MeshBuilder::Add(const Mesh& mesh, Vec3 position, Quat rotation, Vec3 scale, int submesh) {
    return AddPart(mesh, Mat4::TRS(position, rotation, scale), nullptr, submesh);
}
MeshBuilder& MeshBuilder::Add(const std::shared_ptr<const Mesh>& mesh, Vec3 position, Quat rotation, Vec3 scale,
                              int submesh) {
    // Checked here because the pointer is dereferenced on the next line, before AddPart could test
    // anything.
    if (!mesh) throw std::invalid_argument("MeshBuilder: no mesh to add");
    return AddPart(*mesh, Mat4::TRS(position, rotation, scale), nullptr, submesh);
}

// Appends a transformed copy of the whole mesh to one submesh of the result; any submeshes of the
// source are merged into it. A null `color` means no tint. Both argument checks come before the
// arrays are touched, so a rejected part leaves the builder as it was, and the loops below can
// index normals, colours and uvs without further tests.
MeshBuilder& MeshBuilder::AddPart(const Mesh& mesh, const Mat4& t, const Color* color, int submesh) {
    if (std::string err = mesh.Validate(); !err.empty()) throw std::invalid_argument("MeshBuilder: " + err);
    if (submesh < 0 || submesh > 64)
        throw std::invalid_argument("MeshBuilder: submesh " + std::to_string(submesh) + " must be in 0..64");
    // Normals go through the inverse transpose so that squashed parts still shade right.
    Mat4 inv = t.Inverse();
    auto normal = [&](Vec3 n) {
        // Reading the inverse by columns applies its transpose. Under a scale of (2, 1, 1) a
        // normal of (0.707, 0.707, 0) becomes (0.354, 0.707, 0), then (0.447, 0.894, 0) at unit
        // length. The plain matrix would tilt it the wrong way, to (0.894, 0.447, 0).
        Vec3 r{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
               inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
               inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
        return r.Normalized();
    };
    // The sign of this 3x3 determinant tells whether the transform mirrors: a scale of (-1, 1, 1)
    // gives -1.
    float det = Dot(Vec3(t.at(0, 0), t.at(1, 0), t.at(2, 0)),
                    Cross(Vec3(t.at(0, 1), t.at(1, 1), t.at(2, 1)), Vec3(t.at(0, 2), t.at(1, 2), t.at(2, 2))));
    // Taken before the vertices are added, so that the part's own indices, which start at 0, can
    // be shifted to where its vertices land.
    uint32_t base = uint32_t(positions_.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        positions_.push_back(t.TransformPoint(mesh.positions[i]));
        normals_.push_back(normal(mesh.normals[i]));
        // Parts without colours or uvs get placeholders, so these arrays stay in step with the
        // positions when a later part does have them. A tint multiplies the vertex colour, so on
        // white it gives the tint itself.
        Color c = mesh.colors.empty() ? Color::White() : mesh.colors[i];
        if (color) c = {c.r * color->r, c.g * color->g, c.b * color->b, c.a * color->a};
        colors_.push_back(c);
        uvs_.push_back(mesh.uvs.empty() ? Vec2{} : mesh.uvs[i]);
    }
    // Records whether real colours or uvs ever came in, so that Build can leave out an array made
    // of placeholders alone.
    anyColor_ |= color != nullptr || !mesh.colors.empty();
    anyUv_ |= !mesh.uvs.empty();
    // Skipped numbers become empty lists, so a submesh keeps the number it was added under: a
    // first part put in submesh 2 creates empty 0 and 1.
    if (indices_.size() <= size_t(submesh)) indices_.resize(size_t(submesh) + 1);
    auto& out = indices_[size_t(submesh)];
    // A mirroring transform turns the triangles inside out; wind them back.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (det < 0) std::swap(b, c);
        out.push_back(base + a);
        out.push_back(base + b);
        out.push_back(base + c);
    }
    return *this;
}

// Copies rather than moves, so the builder can take more parts and build again. Each call gives a
// separate mesh with its own id, outside the shape cache.
std::shared_ptr<const Mesh> MeshBuilder::Build() const {
    auto m = std::make_shared<Mesh>();
    m->positions = positions_;
    m->normals = normals_;
    if (anyColor_) m->colors = colors_;
    if (anyUv_) m->uvs = uvs_;
    for (const auto& part : indices_) {
        // The range is recorded before the indices are appended, so the current size is its start:
        // lists of 36 and 12 indices give {0, 36} and {36, 12}. A single list needs no entry,
        // because GetSubMesh treats an empty submesh list as the whole mesh.
        if (indices_.size() > 1) m->submeshes.push_back({uint32_t(m->indices.size()), uint32_t(part.size())});
        m->indices.insert(m->indices.end(), part.begin(), part.end());
    }
    m->RecomputeBounds();
    return m;
}

}  // namespace engine
