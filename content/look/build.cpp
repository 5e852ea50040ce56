/*
 * Creates and places scene objects, and makes greyed copies of colours and meshes. Part builds on
 * Empty, then adds scale and a renderer; Shadowed returns the object it was given, so it can wrap
 * that call. GreyedMesh runs Greyed over the vertex colours.
 */
#include "content/look/build.h"

#include <map>
#include <string>
#include <unordered_map>

namespace content::look {

engine::SceneObject& Part(engine::Scene& s, engine::SceneObject& parent, std::string_view name,
                          std::shared_ptr<const engine::Mesh> mesh, const engine::Material& material,
                          engine::Vec3 pos, engine::Vec3 euler, engine::Vec3 scale) {
    engine::SceneObject& o = Empty(s, parent, name, pos, euler);
    o.node().SetLocalScale(scale);
    o.Add<engine::MeshRenderer>(std::move(mesh), material);
    return o;
}

engine::SceneObject& Empty(engine::Scene& s, engine::SceneObject& parent, std::string_view name,
                           engine::Vec3 pos, engine::Vec3 euler) {
    engine::SceneObject& o = s.CreateObject(std::string(name), &parent);
    o.node().SetLocalPosition(pos);
    o.node().SetLocalEuler(euler);
    return o;
}

engine::SceneObject& Shadowed(engine::SceneObject& o, float radius) {
    if (auto* r = o.Get<engine::MeshRenderer>()) {
        r->castShadow = true;
        r->shadowRadius = radius;
    }
    return o;
}

std::shared_ptr<const engine::Mesh>* CacheSlot(std::string_view key) {
    static std::map<std::string, std::shared_ptr<const engine::Mesh>, std::less<>> cache;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(std::string(key), nullptr).first;
    // Map entries stay put as others are added, so the pointer remains valid; a new key's slot is
    // null until the caller fills it.
    return &it->second;
}

engine::Color Greyed(engine::Color c) {
    const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    // Washed towards a pale grey so that a locked line sits back behind the open one.
    const float g = 0.45f + lum * 0.35f;
    // Channels in 0..1 give g from 0.45 (black) to 0.8 (white); pure red gives 0.45 + 0.3 * 0.35 =
    // 0.555.
    return {g, g, g * 1.03f, c.a};
}

std::shared_ptr<const engine::Mesh> GreyedMesh(const std::shared_ptr<const engine::Mesh>& mesh) {
    // Handing back the same pointer matters: LineLook::OnCreate compares it with the original to
    // decide whether to grey the materials instead.
    if (!mesh || mesh->colors.empty()) return mesh;
    static std::unordered_map<uint64_t, std::shared_ptr<const engine::Mesh>> cache;
    // Keyed by mesh id, so renderers sharing a mesh share one grey copy.
    auto& slot = cache[mesh->id()];
    if (!slot) {
        auto grey = std::make_shared<engine::Mesh>(*mesh);
        for (engine::Color& c : grey->colors) c = Greyed(c);
        slot = std::move(grey);
    }
    return slot;
}

}  // namespace content::look
