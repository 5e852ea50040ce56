#include "engine/render/static_batcher.h"

#include <algorithm>
#include <cstring>

#include "engine/render/mesh.h"

namespace engine::gfx {
namespace {

bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

Color EmissiveOf(const MeshItem& m) { return {m.emissive.r * m.emissive.a, m.emissive.g * m.emissive.a, m.emissive.b * m.emissive.a, 1}; }

// Adds `m` to the group of its material (lit flag and emissive), world-space with its colour
// baked in; an emptied group is taken up before a new one is made.
void AppendItem(std::vector<StaticBatcher::Group>& groups, const MeshItem& m) {
    using Group = StaticBatcher::Group;
    const Mesh& mesh = *m.mesh;
    const Color e = EmissiveOf(m);
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
        return !x.indices.empty() && x.lit == m.lit && x.emissive.r == e.r && x.emissive.g == e.g && x.emissive.b == e.b;
    });
    if (g == groups.end()) {
        g = std::find_if(groups.begin(), groups.end(), [](const Group& x) { return x.indices.empty(); });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{});
        g->lit = m.lit;
        g->emissive = e;
    }
    SubMesh sub = mesh.GetSubMesh(m.submesh);
    const uint32_t total = uint32_t(mesh.indices.size());
    if (sub.firstIndex >= total) return;
    sub.indexCount = std::min(sub.indexCount, total - sub.firstIndex) / 3 * 3;
    const uint32_t base = uint32_t(g->vertices.size() / 10);
    const uint32_t count = uint32_t(mesh.positions.size());
    const bool colors = mesh.colors.size() == mesh.positions.size();
    // Normals through the inverse transpose, so squashed parts still light right.
    const Mat4 inv = m.model.Inverse();
    auto normalOf = [&](Vec3 n) {
        return Vec3(inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                    inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                    inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z)
            .Normalized();
    };
    for (uint32_t v = 0; v < count; ++v) {
        Vec3 p = m.model.TransformPoint(mesh.positions[v]);
        Vec3 n = normalOf(v < mesh.normals.size() ? mesh.normals[v] : Vec3::Up());
        Color c = colors ? mesh.colors[v] : Color::White();
        g->vertices.insert(g->vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r * m.color.r, c.g * m.color.g,
                                               c.b * m.color.b, c.a * m.color.a});
    }
    for (uint32_t t = sub.firstIndex; t + 2 < sub.firstIndex + sub.indexCount; t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;  // a triangle reaching past the vertices
        g->indices.insert(g->indices.end(), {base + a, base + b, base + c});
    }
}

void MarkAllChanged(std::vector<StaticBatcher::Group>& groups, uint64_t revision) {
    for (StaticBatcher::Group& g : groups) {
        g.revision = revision;
        g.baseRevision = 0;
        g.dirtyVertices[0] = g.dirtyIndices[0] = 0;
        g.dirtyVertices[1] = uint32_t(g.vertices.size());
        g.dirtyIndices[1] = uint32_t(g.indices.size());
    }
}

}  // namespace

bool StaticBatcher::Update(const std::vector<MeshItem>& items, const std::vector<uint32_t>& order, std::vector<uint32_t>& dynamic) {
    ++frame_;
    dynamic.clear();
    merged_.clear();
    uint64_t signature = 14695981039346656037ull;
    size_t i = 0;
    while (i < order.size()) {
        const MeshItem& first = items[order[i]];
        size_t j = i + 1;
        while (j < order.size() && items[order[j]].mesh == first.mesh && items[order[j]].submesh == first.submesh) ++j;
        if (j - i > kMaxRun) {
            dynamic.insert(dynamic.end(), order.begin() + long(i), order.begin() + long(j));
            i = j;
            continue;
        }
        for (size_t k = i; k < j; ++k) {
            const MeshItem& m = items[order[k]];
            const uint64_t key = (m.mesh->id() << 16) | (uint64_t(m.submesh & 0xff) << 8) | uint64_t(k - i);
            Tracked& t = tracked_[key];
            const bool same = t.seen == frame_ - 1 && SameBits(&t.model, &m.model, sizeof(Mat4)) &&
                              SameBits(&t.color, &m.color, sizeof(Color)) && SameBits(&t.emissive, &m.emissive, sizeof(Color)) &&
                              t.lit == m.lit;
            t.stillFrames = same ? std::min(t.stillFrames + 1, kStillFrames) : 0;
            t.model = m.model;
            t.color = m.color;
            t.emissive = m.emissive;
            t.lit = m.lit;
            t.seen = frame_;
            if (t.stillFrames < kStillFrames) {
                dynamic.push_back(order[k]);
                continue;
            }
            merged_.push_back(order[k]);
            Mix(signature, &key, sizeof key);
            Mix(signature, &m.model, sizeof(Mat4));
            Mix(signature, &m.color, sizeof(Color));
            Mix(signature, &m.emissive, sizeof(Color));
            Mix(signature, &m.lit, sizeof(bool));
        }
        i = j;
    }
    // Forget what has not been drawn for a while (a level left behind).
    if (frame_ % 120 == 0)
        for (auto it = tracked_.begin(); it != tracked_.end();)
            it = frame_ - it->second.seen > 120 ? tracked_.erase(it) : std::next(it);
    if (signature == signature_) return false;
    signature_ = signature;
    Rebuild(items);
    return true;
}

void StaticBatcher::Rebuild(const std::vector<MeshItem>& items) {
    for (Group& g : groups_) {
        g.vertices.clear();
        g.indices.clear();
    }
    for (uint32_t index : merged_) AppendItem(groups_, items[index]);
    // Emptied groups stay (skipped when drawn), keeping their storage for the next rebuild.
    MarkAllChanged(groups_, ++revision_);
}

void StaticBatcher::MergeMoving(const std::vector<MeshItem>& items, std::vector<uint32_t>& dynamic) {
    for (Group& g : moving_) {
        g.vertices.clear();
        g.indices.clear();
    }
    size_t kept = 0, i = 0;
    while (i < dynamic.size()) {
        const MeshItem& first = items[dynamic[i]];
        size_t j = i + 1;
        while (j < dynamic.size() && items[dynamic[j]].mesh == first.mesh && items[dynamic[j]].submesh == first.submesh) ++j;
        if (first.mesh->positions.size() * (j - i) <= kMovingRunVertices) {
            for (size_t k = i; k < j; ++k) AppendItem(moving_, items[dynamic[k]]);
        } else {
            for (size_t k = i; k < j; ++k) dynamic[kept++] = dynamic[k];
        }
        i = j;
    }
    dynamic.resize(kept);
    MarkAllChanged(moving_, ++revision_);
}

}  // namespace engine::gfx
