#include "content/look/LineLook.h"

#include "content/look/build.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/board/CellManager.h"

namespace content {

void LineLook::OnCreate() {
    // Athletes are placed under the line only from the first frame on, so what is here now
    // is the line itself: its machines, pads and empty-seat markers.
    std::vector<engine::MeshRenderer*> renderers;
    object().FindAllInChildren(renderers, true);
    looks.reserve(renderers.size());
    for (engine::MeshRenderer* r : renderers) {
        Look l;
        l.renderer = r;
        l.mesh = r->mesh;
        l.greyMesh = look::GreyedMesh(r->mesh);
        l.materials = r->materials;
        l.greyMaterials = r->materials;
        // Vertex colours carry the colour of a merged part; its material stays as it is.
        if (l.greyMesh == l.mesh)
            for (engine::Material& m : l.greyMaterials) {
                m.color = look::Greyed(m.color);
                m.emissive = engine::Color::Clear();
            }
        looks.push_back(std::move(l));
    }
}

void LineLook::OnFrame() {
    const CellManager* b = board.get();
    if (!b) return;
    const size_t i = size_t(lineIndex);
    const bool locked = !(i < b->CellsLineAvailable.size() && b->CellsLineAvailable[i]);
    if (!applied || locked != showsLocked) Apply(locked);
}

void LineLook::Apply(bool locked) {
    applied = true;
    showsLocked = locked;
    for (Look& l : looks) {
        engine::MeshRenderer* r = l.renderer.get();
        if (!r) continue;
        r->mesh = locked ? l.greyMesh : l.mesh;
        r->materials = locked ? l.greyMaterials : l.materials;
    }
}

}  // namespace content
