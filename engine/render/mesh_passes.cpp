// The mesh passes of a view: which submeshes it sees, their blob shadows, how the opaque
// ones are merged or instanced and the transparent ones ordered, and the halos of glowing
// ones.
#include <algorithm>
#include <cstring>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/static_batcher.h"
#include "engine/render/view_passes.h"

namespace engine::gfx {
namespace {

// Blob shadows fall on the ground plane; they fade and spread as their object rises.
constexpr float kGroundY = 0.0f;
constexpr float kShadowAlpha = 0.42f;
const Color kShadowColor{0.08f, 0.1f, 0.22f, 1};
const Material kDefaultMaterial{};  // for renderers with no material

void AddShadow(const MeshRenderer& r, const Mat4& model, View& v) {
    if (!r.castShadow || !(r.shadowRadius > 0)) return;
    Vec3 p = model.Translation();
    float rise = std::max(0.0f, p.y - kGroundY);
    float alpha = kShadowAlpha * std::clamp(1.0f - rise / 4.0f, 0.3f, 1.0f);
    float radius = r.shadowRadius * (1.0f + rise * 0.12f);
    if (!(radius > 0) || !(alpha > 0)) return;
    v.shadows.push_back({{p.x, kGroundY + 0.02f, p.z, radius * 2}, {kShadowColor.r, kShadowColor.g, kShadowColor.b, alpha}});
}

// Consecutive items of one mesh and submesh in `idx` become one run each.
void AddRuns(const std::vector<MeshItem>& items, const std::vector<uint32_t>& idx, View& v, std::vector<MeshRun>& runs) {
    const uint32_t base = uint32_t(v.instances.size());
    v.instances.resize(base + idx.size());
    for (size_t i = 0; i < idx.size(); ++i) FillMeshInstance(items[idx[i]], v.instances[base + i]);
    size_t i = 0;
    while (i < idx.size()) {
        const MeshItem& first = items[idx[i]];
        size_t j = i + 1;
        while (j < idx.size() && items[idx[j]].mesh == first.mesh && items[idx[j]].submesh == first.submesh) ++j;
        SubMesh sub = first.mesh->GetSubMesh(first.submesh);
        const uint32_t total = uint32_t(first.mesh->indices.size());
        sub.indexCount = sub.firstIndex > total ? 0 : std::min(sub.indexCount, total - sub.firstIndex) / 3 * 3;
        if (sub.indexCount > 0 && !first.mesh->positions.empty())
            runs.push_back({first.mesh, sub.firstIndex, sub.indexCount, base + uint32_t(i), uint32_t(j - i)});
        i = j;
    }
}

// Merged groups into the frame, drawn before the runs; empty ones are kept for their storage
// but not drawn. Still groups take the even slots, moving ones the odd.
void AddMerged(const std::vector<StaticBatcher::Group>& groups, bool moving, const ViewInput& in, View& v) {
    for (size_t i = 0; i < groups.size(); ++i) {
        const StaticBatcher::Group& g = groups[i];
        if (g.indices.empty()) continue;
        MergedMesh m;
        m.slot = uint32_t(i * 2 + (moving ? 1 : 0));
        m.vertices = &g.vertices;
        m.indices = &g.indices;
        m.revision = g.revision;
        m.baseRevision = g.baseRevision;
        m.dirtyVertexFirst = g.dirtyVertices[0];
        m.dirtyVertexEnd = g.dirtyVertices[1];
        m.dirtyIndexFirst = g.dirtyIndices[0];
        m.dirtyIndexEnd = g.dirtyIndices[1];
        m.streamed = moving;
        MeshItem identity;
        identity.color = Color::White();
        identity.emissive = g.emissive;
        identity.lit = g.lit;
        FillMeshInstance(identity, m.instance);
        v.merged.push_back(uint32_t(in.merged->size()));
        in.merged->push_back(m);
    }
}

}  // namespace

bool Sees(const Camera& camera, int layer) {
    return layer < 0 || layer > 31 || ((camera.drawnLayers >> layer) & 1u) != 0;
}

void CollectMeshes(const ViewInput& in, ViewScratch& s, View& v) {
    s.items.clear();
    for (MeshRenderer* r : in.registry.meshes.Items()) {
        if (!r->IsLive() || !r->visible || !r->mesh || r->mesh->indices.empty()) continue;
        if (!Sees(in.camera, r->object().layer)) continue;
        const Mat4& model = r->node().WorldMatrix();
        const int subs = r->mesh->SubMeshCount();
        for (int sub = 0; sub < subs; ++sub) {
            // Material i for submesh i; the last one covers any further submeshes.
            const Material& m = r->materials.empty() ? kDefaultMaterial : r->materials[std::min(size_t(sub), r->materials.size() - 1)];
            s.items.push_back({r->mesh.get(), sub, model, m.color, m.emissive, m.lit, r->glow && sub == 0});
        }
        AddShadow(*r, model, v);
    }
}

void OrderMeshes(const ViewInput& in, ViewScratch& s, View& v) {
    const std::vector<MeshItem>& items = s.items;
    s.order.clear();
    for (uint32_t i = 0; i < items.size(); ++i)
        if (items[i].color.a > 0.0f && !(items[i].color.a < 0.999f)) s.order.push_back(i);
    std::sort(s.order.begin(), s.order.end(), [&](uint32_t a, uint32_t b) {
        const MeshItem &x = items[a], &y = items[b];
        if (x.mesh->id() != y.mesh->id()) return x.mesh->id() < y.mesh->id();
        return x.submesh != y.submesh ? x.submesh < y.submesh : a < b;
    });
    if (in.batcher) {
        in.batcher->Update(items, s.order, s.dynamic);
        AddMerged(in.batcher->groups(), false, in, v);
        v.mergedItems = int(in.batcher->mergedItems());
        const size_t before = s.dynamic.size();
        in.batcher->MergeMoving(items, s.dynamic);
        v.movingItems = int(before - s.dynamic.size());
        AddMerged(in.batcher->moving(), true, in, v);
        AddRuns(items, s.dynamic, v, v.opaque);
    } else {
        AddRuns(items, s.order, v, v.opaque);
    }
    // Far to near, so blending stacks the right way.
    s.order.clear();
    for (uint32_t i = 0; i < items.size(); ++i)
        if (items[i].color.a > 0.0f && items[i].color.a < 0.999f) s.order.push_back(i);
    std::sort(s.order.begin(), s.order.end(), [&](uint32_t a, uint32_t b) {
        float da = (items[a].model.Translation() - in.eye).SqrLength();
        float db = (items[b].model.Translation() - in.eye).SqrLength();
        return da != db ? da > db : a < b;
    });
    AddRuns(items, s.order, v, v.transparent);
}

void FillMeshInstance(const MeshItem& m, MeshInstance& out) {
    std::memcpy(out.model, m.model.m, sizeof out.model);
    // Normals go through the inverse transpose of the upper 3x3 (the cofactor matrix over
    // the determinant), so squashed and mirrored objects still light correctly.
    auto a = [&](int r, int c) { return m.model.at(r, c); };
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    float c01 = -(a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0));
    float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float c10 = -(a(0, 1) * a(2, 2) - a(0, 2) * a(2, 1));
    float c11 = a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0);
    float c12 = -(a(0, 0) * a(2, 1) - a(0, 1) * a(2, 0));
    float c20 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    float c21 = -(a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0));
    float c22 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    float sign = det < 0 ? -1.0f : 1.0f;
    // Column-major: column c holds N(0,c), N(1,c), N(2,c) with N = cofactor matrix.
    const float n[9] = {c00, c10, c20, c01, c11, c21, c02, c12, c22};
    for (int i = 0; i < 9; ++i) out.normal[i] = n[i] * sign;
    const float color[4] = {m.color.r, m.color.g, m.color.b, m.color.a};
    const float emissive[4] = {m.emissive.r * m.emissive.a, m.emissive.g * m.emissive.a, m.emissive.b * m.emissive.a,
                               m.lit ? 1.0f : 0.0f};
    std::memcpy(out.color, color, sizeof color);
    std::memcpy(out.emissive, emissive, sizeof emissive);
}

}  // namespace engine::gfx
