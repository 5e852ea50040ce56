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
// Out of line, as are the two below: a location places a hundred parts, and each should cost
// one call, not a copy of the object's set-up.
engine::SceneObject& Part(engine::Scene& s, engine::SceneObject& parent, std::string_view name,
                          std::shared_ptr<const engine::Mesh> mesh, const engine::Material& material,
                          engine::Vec3 pos = {}, engine::Vec3 euler = {}, engine::Vec3 scale = {1, 1, 1});

// An empty object placed under `parent`.
engine::SceneObject& Empty(engine::Scene& s, engine::SceneObject& parent, std::string_view name,
                           engine::Vec3 pos = {}, engine::Vec3 euler = {});

// Gives a part a soft blob shadow on the ground.
engine::SceneObject& Shadowed(engine::SceneObject& o, float radius);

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
