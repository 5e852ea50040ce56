#include "engine/render/static_batcher.h"

#include <algorithm>
#include <cstring>

#include "engine/render/mesh.h"

namespace engine::gfx {
namespace {

// Bitwise, not numeric: a NaN equals an identical NaN, while 0 and -0 count as a change.
bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

// Folds the strength held in alpha into the colour, so (1, 1, 1, 0.5) and (0.5, 0.5, 0.5, 1) share
// a group. Alpha is then fixed at 1, which is why the group search compares only r, g and b.
Color EmissiveOf(const MeshItem& m) { return {m.emissive.r * m.emissive.a, m.emissive.g * m.emissive.a, m.emissive.b * m.emissive.a, 1}; }

using Group = StaticBatcher::Group;

// The group of `m`'s material (lit flag and emissive) that is in use, else the first unused
// one (taken up for it), else a new one.
uint32_t GroupFor(std::vector<Group>& groups, const MeshItem& m) {
    const Color e = EmissiveOf(m);
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
        return x.live > 0 && x.lit == m.lit && x.emissive.r == e.r && x.emissive.g == e.g && x.emissive.b == e.b;
    });
    if (g == groups.end()) {
        g = std::find_if(groups.begin(), groups.end(), [](const Group& x) { return x.live == 0; });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{});
        g->lit = m.lit;
        g->emissive = e;
    }
    return uint32_t(g - groups.begin());
}

// Adds `m` to `g`, world-space with its colour baked in; the indices it took are
// [firstIndex, firstIndex + indexCount).
void Append(Group& g, const MeshItem& m, uint32_t& firstIndex, uint32_t& indexCount) {
    const Mesh& mesh = *m.mesh;
    firstIndex = uint32_t(g.indices.size());
    indexCount = 0;
    ++g.live;
    SubMesh sub = mesh.GetSubMesh(m.submesh);
    const uint32_t total = uint32_t(mesh.indices.size());
    if (sub.firstIndex >= total) return;
    sub.indexCount = std::min(sub.indexCount, total - sub.firstIndex) / 3 * 3;
    const uint32_t base = uint32_t(g.vertices.size() / 10);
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
        g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r * m.color.r, c.g * m.color.g,
                                             c.b * m.color.b, c.a * m.color.a});
    }
    for (uint32_t t = sub.firstIndex; t + 2 < sub.firstIndex + sub.indexCount; t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= count || b >= count || c >= count) continue;  // a triangle reaching past the vertices
        g.indices.insert(g.indices.end(), {base + a, base + b, base + c});
    }
    indexCount = uint32_t(g.indices.size()) - firstIndex;
}

void Extend(uint32_t (&range)[2], uint32_t first, uint32_t end) {
    if (first >= end) return;
    if (range[1] <= range[0]) {
        range[0] = first;
        range[1] = end;
    } else {
        range[0] = std::min(range[0], first);
        range[1] = std::max(range[1], end);
    }
}

// Marks `g` changed this frame (once: every change of a frame is one revision).
void Touch(Group& g, uint64_t& revision) {
    if (g.revision == g.baseRevision) g.revision = ++revision;
}

// All of `g` changed: a copy of any earlier revision must be replaced whole.
void TouchAll(Group& g, uint64_t& revision) {
    g.revision = ++revision;
    g.baseRevision = 0;
    g.dirtyVertices[0] = g.dirtyIndices[0] = 0;
    g.dirtyVertices[1] = uint32_t(g.vertices.size());
    g.dirtyIndices[1] = uint32_t(g.indices.size());
}

template <class T>
void ReleaseSlack(std::vector<T>& v) {
    constexpr size_t kKept = 4096;  // elements any group may keep whatever it uses
    if (v.capacity() > 4 * std::max(v.size(), kKept)) v.shrink_to_fit();
}

size_t Bytes(const std::vector<Group>& groups) {
    size_t n = 0;
    for (const Group& g : groups) n += g.vertices.capacity() * sizeof(float) + g.indices.capacity() * sizeof(uint32_t);
    return n;
}

}  // namespace

bool StaticBatcher::Update(const std::vector<MeshItem>& items, const std::vector<uint32_t>& order, std::vector<uint32_t>& dynamic) {
    ++frame_;
    for (Group& g : groups_) {
        g.baseRevision = g.revision;
        g.dirtyVertices[0] = g.dirtyVertices[1] = g.dirtyIndices[0] = g.dirtyIndices[1] = 0;
    }
    Classify(items, order, dynamic);
    // Forget what has not been drawn for a while (a level left behind).
    if (frame_ % 120 == 0)
        for (auto it = tracked_.begin(); it != tracked_.end();)
            it = frame_ - it->second.seen > 120 ? tracked_.erase(it) : std::next(it);
    bool changed = Leave();
    changed |= Join(items);
    for (uint32_t g = 0; g < groups_.size(); ++g)
        if (groups_[g].blankIndices > 0 && groups_[g].blankIndices * 2 > groups_[g].indices.size()) Pack(g, items);
    return changed;
}

// Which items have kept still long enough to be merged (merged_, with their keys; those
// not merged yet are joining_) and which are drawn as usual (`dynamic`).
void StaticBatcher::Classify(const std::vector<MeshItem>& items, const std::vector<uint32_t>& order,
                             std::vector<uint32_t>& dynamic) {
    dynamic.clear();
    merged_.clear();
    mergedKeys_.clear();
    joining_.clear();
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
            if (t.inGroup) t.mergedAt = frame_;
            else joining_.push_back(uint32_t(merged_.size()));
            merged_.push_back(order[k]);
            mergedKeys_.push_back(key);
        }
        i = j;
    }
}

// Items merged before but not this frame leave: their triangles are blanked in place.
bool StaticBatcher::Leave() {
    bool changed = false;
    for (auto& [key, t] : tracked_) {
        if (!t.inGroup || t.mergedAt == frame_) continue;
        Group& g = groups_[t.group];
        std::fill(g.indices.begin() + t.firstIndex, g.indices.begin() + t.firstIndex + t.indexCount, 0u);
        g.blankIndices += t.indexCount;
        Extend(g.dirtyIndices, t.firstIndex, t.firstIndex + t.indexCount);
        Touch(g, revision_);
        if (--g.live == 0) {  // emptied: drawn no more, a little storage kept for reuse
            g.vertices.clear();
            g.indices.clear();
            ReleaseSlack(g.vertices);
            ReleaseSlack(g.indices);
            g.blankIndices = 0;
            TouchAll(g, revision_);
        }
        t.inGroup = false;
        changed = true;
    }
    return changed;
}

// Items merged for the first time this frame go at the end of their material's group.
bool StaticBatcher::Join(const std::vector<MeshItem>& items) {
    for (uint32_t k : joining_) {
        const MeshItem& m = items[merged_[k]];
        Tracked& t = tracked_.find(mergedKeys_[k])->second;
        t.group = GroupFor(groups_, m);
        t.inGroup = true;
        t.mergedAt = frame_;
        Group& g = groups_[t.group];
        const uint32_t firstVertex = uint32_t(g.vertices.size());
        Append(g, m, t.firstIndex, t.indexCount);
        Extend(g.dirtyVertices, firstVertex, uint32_t(g.vertices.size()));
        Extend(g.dirtyIndices, t.firstIndex, t.firstIndex + t.indexCount);
        Touch(g, revision_);
    }
    return !joining_.empty();
}

// Packs a group with much blanked again from its items, in the order they are merged.
void StaticBatcher::Pack(uint32_t group, const std::vector<MeshItem>& items) {
    Group& g = groups_[group];
    g.vertices.clear();
    g.indices.clear();
    g.live = 0;
    g.blankIndices = 0;
    for (size_t k = 0; k < merged_.size(); ++k) {
        Tracked& t = tracked_.find(mergedKeys_[k])->second;
        if (t.group == group) Append(g, items[merged_[k]], t.firstIndex, t.indexCount);
    }
    TouchAll(g, revision_);
}

void StaticBatcher::MergeMoving(const std::vector<MeshItem>& items, std::vector<uint32_t>& dynamic) {
    for (Group& g : moving_) {
        g.vertices.clear();
        g.indices.clear();
        g.live = 0;
    }
    size_t kept = 0, i = 0;
    while (i < dynamic.size()) {
        const MeshItem& first = items[dynamic[i]];
        size_t j = i + 1;
        while (j < dynamic.size() && items[dynamic[j]].mesh == first.mesh && items[dynamic[j]].submesh == first.submesh) ++j;
        if (first.mesh->positions.size() * (j - i) <= kMovingRunVertices) {
            for (size_t k = i; k < j; ++k) {
                uint32_t firstIndex, indexCount;
                Append(moving_[GroupFor(moving_, items[dynamic[k]])], items[dynamic[k]], firstIndex, indexCount);
            }
        } else {
            for (size_t k = i; k < j; ++k) dynamic[kept++] = dynamic[k];
        }
        i = j;
    }
    dynamic.resize(kept);
    for (Group& g : moving_) {
        TouchAll(g, revision_);
        // A burst of moving parts (a scene that has just appeared, where everything is new)
        // leaves far more storage than play needs: it is given back once use falls well below.
        ReleaseSlack(g.vertices);
        ReleaseSlack(g.indices);
    }
}

size_t StaticBatcher::HeldBytes() const { return Bytes(groups_) + Bytes(moving_); }

}  // namespace engine::gfx
