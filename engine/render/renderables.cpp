// Every renderable joins the scene's render registry while it is live.
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace engine {

namespace {
// The pointer to member picks the registry list, so one template serves each renderable type. What
// is added is the component's own address, which has to come out again through Leave.
template <class T>
void Join(T* self, LiveList<T> RenderRegistry::*list) {
    (self->scene().template System<RenderRegistry>().*list).Add(self);
}
// Does nothing when FindSystem returns no registry, so a component can be disabled in a scene that
// has none.
template <class T>
void Leave(T* self, LiveList<T> RenderRegistry::*list) {
    if (auto* r = self->scene().template FindSystem<RenderRegistry>()) (r->*list).Remove(self);
}
}  // namespace

void MeshRenderer::OnEnabled() { Join(this, &RenderRegistry::meshes); }
void MeshRenderer::OnDisabled() { Leave(this, &RenderRegistry::meshes); }
void LineRenderer::OnEnabled() { Join(this, &RenderRegistry::lines); }
void LineRenderer::OnDisabled() { Leave(this, &RenderRegistry::lines); }
void TextLabel::OnEnabled() { Join(this, &RenderRegistry::labels); }
void TextLabel::OnDisabled() { Leave(this, &RenderRegistry::labels); }
void SpriteRenderer::OnEnabled() { Join(this, &RenderRegistry::sprites); }
void SpriteRenderer::OnDisabled() { Leave(this, &RenderRegistry::sprites); }
void SpriteMask::OnEnabled() { Join(this, &RenderRegistry::masks); }
void SpriteMask::OnDisabled() { Leave(this, &RenderRegistry::masks); }
void Sky::OnEnabled() { Join(this, &RenderRegistry::skies); }
void Sky::OnDisabled() { Leave(this, &RenderRegistry::skies); }
void Light::OnEnabled() { Join(this, &RenderRegistry::lights); }
void Light::OnDisabled() { Leave(this, &RenderRegistry::lights); }

// Only material 0 changes, after a default one is added if the list is empty. FillView lets the
// last material cover further submeshes, so a lone material colours the whole mesh.
void MeshRenderer::SetColor(Color c) {
    if (materials.empty()) materials.emplace_back();
    materials[0].color = c;
}

// Only the x scale counts, and its sign does not: radius 0.5 at x scale -1.2 gives 0.6. A NaN or
// infinite product yields 1, leaving the view open instead of covered.
float SpriteMask::EffectiveHoleRadius() const {
    float r = holeRadius * std::fabs(node().LossyScale().x);
    return std::isfinite(r) ? Clamp01(r) : 1.0f;
}

}  // namespace engine
