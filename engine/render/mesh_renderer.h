#pragma once
// Draws a shared mesh with a list of materials (material i for submesh i; the last one
// covers any further submeshes). Its colour, for tweens and animation, is material 0's.
#include <memory>
#include <vector>

#include "engine/core/colorable.h"
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component, public Colorable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, Material material) : mesh(std::move(m)), materials{material} {}

    std::shared_ptr<const Mesh> mesh;
    std::vector<Material> materials;  // none draws with the default material
    bool castShadow = false;          // a soft blob on the ground under it
    float shadowRadius = 0.5f;        // world units
    bool glow = false;                // an additive halo (glowing pulses)
    bool visible = true;

    Color GetColor() const override { return materials.empty() ? Color::White() : materials[0].color; }
    void SetColor(Color c) override;

private:
    void OnEnabled() final;
    void OnDisabled() final;
};

}  // namespace engine
