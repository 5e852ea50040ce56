/*
 * Answers an animation event by searching each renderer's slots and overwriting a match in place.
 */
#include "game/ambient/MaterialChanger.h"

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

void MaterialChanger::OnAnimEvent(std::string_view name) {
    if (name == "ChangeMaterials") ChangeMaterials();
}

void MaterialChanger::ChangeMaterials() {
    std::vector<engine::MeshRenderer*> renderers;
    object().FindAllInChildren(renderers);
    for (engine::MeshRenderer* r : renderers) {
        // Slots A, B, A with A replaced by C become C, B, A.
        auto slot = std::find(r->materials.begin(), r->materials.end(), _from);
        if (slot != r->materials.end()) *slot = _to;
    }
}
