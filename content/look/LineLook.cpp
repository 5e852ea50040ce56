#include "content/look/LineLook.h"

#include <algorithm>

#include "content/look/build.h"
#include "content/look/palette.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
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
    // The sweep's order: where each part stands across the line.
    float minX = 0, maxX = 0;
    for (size_t i = 0; i < looks.size(); ++i) {
        const float x = renderers[i]->node().Position().x;
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
    }
    const float span = maxX - minX;
    for (size_t i = 0; i < looks.size(); ++i)
        looks[i].delay = span > 0 ? kSweepSeconds * (renderers[i]->node().Position().x - minX) / span : 0;
}

void LineLook::OnFrame() {
    const CellManager* b = board.get();
    if (!b) return;
    const size_t i = size_t(lineIndex);
    const bool locked = !(i < b->CellsLineAvailable.size() && b->CellsLineAvailable[i]);
    if (applied && showsLocked && !locked) {
        // Unlocked in play: revealed rather than switched.
        showsLocked = false;
        revealing = true;
        revealTime = 0;
    } else if (!applied || locked != showsLocked) {
        revealing = false;
        Apply(locked);
    }
    if (revealing) Reveal();
}

void LineLook::Reveal() {
    revealTime += scene().time().deltaTime;
    bool done = true;
    for (Look& l : looks) {
        engine::MeshRenderer* r = l.renderer.get();
        if (!r) continue;
        const float t = revealTime - l.delay;
        if (t < 0) {
            done = false;
            continue;
        }
        r->mesh = l.mesh;
        if (t >= kFlashSeconds) {
            r->materials = l.materials;
            continue;
        }
        done = false;
        // The flash: the part's own look with a warm light on top that fades.
        l.flashMaterials = l.materials;
        const float a = 0.8f * (1.0f - t / kFlashSeconds);
        for (engine::Material& m : l.flashMaterials) m.emissive = look::kLineFlash.WithAlpha(a);
        r->materials = l.flashMaterials;
    }
    if (done) revealing = false;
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
