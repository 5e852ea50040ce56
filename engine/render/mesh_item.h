#pragma once
// One submesh with its placement and material, as a view's meshes are sorted into passes:
// instanced runs, merged geometry, halos.
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine::gfx {

struct MeshItem {
    const Mesh* mesh = nullptr;
    int submesh = 0;
    Mat4 model;
    Color color;
    Color emissive = Color::Clear();  // rgb added to the lit colour
    bool lit = true;
    bool glow = false;    // an additive halo around it (glowing pulses)
};

}  // namespace engine::gfx
