#pragma once
// Small helpers the content templates are written with: a part is an object with a mesh and
// a material at a local placement; materials come in three flavours (lit, glowing, flat).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace content::look {

inline engine::Material Lit(engine::Color c) { return {c, engine::Color::Clear(), true}; }
// Lit, with light of its own added on top (pads, screens, pulses).
inline engine::Material Glow(engine::Color c, engine::Color emissive) { return {c, emissive, true}; }
// No light or shade: markings and labels that must stay crisp.
inline engine::Material Flat(engine::Color c) { return {c, engine::Color::Clear(), false}; }

// An object under `parent` drawing `mesh` with `material`, placed in the parent's space.
inline engine::SceneObject& Part(engine::Scene& s, engine::SceneObject& parent, std::string name,
                                 std::shared_ptr<const engine::Mesh> mesh, engine::Material material,
                                 engine::Vec3 pos = {}, engine::Vec3 euler = {}, engine::Vec3 scale = {1, 1, 1}) {
    engine::SceneObject& o = s.CreateObject(std::move(name), &parent);
    o.node().SetLocalPosition(pos);
    o.node().SetLocalEuler(euler);
    o.node().SetLocalScale(scale);
    o.Add<engine::MeshRenderer>(std::move(mesh), material);
    return o;
}

// An empty object placed under `parent`.
inline engine::SceneObject& Empty(engine::Scene& s, engine::SceneObject& parent, std::string name,
                                  engine::Vec3 pos = {}, engine::Vec3 euler = {}) {
    engine::SceneObject& o = s.CreateObject(std::move(name), &parent);
    o.node().SetLocalPosition(pos);
    o.node().SetLocalEuler(euler);
    return o;
}

// Gives a part a soft blob shadow on the ground.
inline engine::SceneObject& Shadowed(engine::SceneObject& o, float radius) {
    if (auto* r = o.Get<engine::MeshRenderer>()) {
        r->castShadow = true;
        r->shadowRadius = radius;
    }
    return o;
}

// A merged mesh made once per process under `key` (every seat shares one treadmill).
template <class F>
std::shared_ptr<const engine::Mesh> Cached(std::string_view key, F&& make);

// The colour turned to a light grey of the same brightness: locked things read as "not yet".
engine::Color Greyed(engine::Color c);

// A copy of `mesh` whose vertex colours are greyed (cached per source mesh).
std::shared_ptr<const engine::Mesh> GreyedMesh(const std::shared_ptr<const engine::Mesh>& mesh);

// ---- Implementation ----------------------------------------------------------------------------
std::shared_ptr<const engine::Mesh>* CacheSlot(std::string_view key);

template <class F>
std::shared_ptr<const engine::Mesh> Cached(std::string_view key, F&& make) {
    std::shared_ptr<const engine::Mesh>* slot = CacheSlot(key);
    if (!*slot) *slot = make();
    return *slot;
}

}  // namespace content::look
