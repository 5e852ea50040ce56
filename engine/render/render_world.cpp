/*
 * Flattens the scene's registered renderables into draw lists, one kind after another. Collect
 * empties the previous lists, then skips items that are not live or that their kind's own tests
 * rule out, and copies the values a draw needs. Materials and line points vary in number, so they
 * go into shared arrays that draws address by offset and count. Sky and light are single values,
 * each with a flag telling whether one was found.
 */
#include "engine/render/render_world.h"

#include "engine/core/scene.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_registry.h"
#include "engine/render/sky.h"
#include "engine/render/sprite_mask.h"

namespace engine {

// The flags must be reset along with the lists, or a sky or light that has gone would still be
// reported. The old sky and light values stay, so read them only when their flag is set.
void RenderWorld::Clear() {
    meshes.clear();
    materials.clear();
    lines.clear();
    linePoints.clear();
    labels.clear();
    sprites.clear();
    masks.clear();
    particles.clear();
    hasSky = false;
    hasLight = false;
}

void RenderWorld::Collect(Scene& scene) {
    Clear();
    auto* reg = scene.FindSystem<RenderRegistry>();
    // Without a registry the lists are left empty, not holding the previous frame.
    if (!reg) return;

    for (MeshRenderer* r : reg->meshes.Items()) {
        if (!r->IsLive() || !r->visible || !r->mesh || r->mesh->indices.empty()) continue;
        MeshDraw d;
        d.mesh = r->mesh.get();
        d.model = r->node().WorldMatrix();
        // Taken before the append: with five materials already stored, a renderer with two gets
        // first 5 and count 2. An offset stays valid when the array grows and moves, where a
        // pointer would not.
        d.firstMaterial = uint32_t(materials.size());
        if (r->materials.empty())
            materials.emplace_back();
        else
            materials.insert(materials.end(), r->materials.begin(), r->materials.end());
        d.materialCount = uint32_t(materials.size()) - d.firstMaterial;
        d.castShadow = r->castShadow;
        d.shadowRadius = r->shadowRadius;
        d.glow = r->glow;
        d.layer = r->object().layer;
        meshes.push_back(d);
    }

    for (LineRenderer* r : reg->lines.Items()) {
        // A single point makes no segment.
        if (!r->IsLive() || !r->visible || r->points.size() < 2) continue;
        LineDraw d;
        d.firstPoint = uint32_t(linePoints.size());
        d.pointCount = uint32_t(r->points.size());
        if (r->worldSpace) {
            linePoints.insert(linePoints.end(), r->points.begin(), r->points.end());
        } else {
            // Local points are transformed here, so linePoints holds world positions whichever way
            // the line was authored.
            const Mat4& m = r->node().WorldMatrix();
            for (const Vec3& p : r->points) linePoints.push_back(m.TransformPoint(p));
        }
        d.width = r->width;
        d.color = r->color;
        d.emissive = r->emissive;
        d.layer = r->object().layer;
        lines.push_back(d);
    }

    for (TextLabel* t : reg->labels.Items()) {
        if (!t->IsLive() || !t->visible || t->text.empty()) continue;
        LabelDraw d;
        // A view of the component's own string, so editing the text before drawing would
        // invalidate it.
        d.text = t->text;
        d.position = t->node().Position();
        d.model = t->node().WorldMatrix();
        d.size = t->size;
        d.color = t->color;
        d.outlineColor = t->outlineColor;
        d.outline = t->outline;
        d.align = t->align;
        d.valign = t->valign;
        d.billboard = t->billboard;
        d.layer = t->object().layer;
        labels.push_back(d);
    }

    for (SpriteRenderer* s : reg->sprites.Items()) {
        if (!s->IsLive() || !s->visible) continue;
        SpriteDraw d;
        d.model = s->node().WorldMatrix();
        d.size = s->size;
        d.color = s->color;
        d.shape = s->shape;
        d.cornerRadius = s->cornerRadius;
        d.screenSpace = s->screenSpace;
        d.order = s->order;
        d.layer = s->object().layer;
        sprites.push_back(d);
    }

    for (SpriteMask* m : reg->masks.Items()) {
        if (!m->IsLive() || !m->visible || m->IsFullyOpen()) continue;
        masks.push_back(MaskDraw{m->color, m->center, m->EffectiveHoleRadius(), m->order});
    }

    for (ParticleEmitter* e : reg->emitters.Items()) {
        if (!e->IsLive()) continue;
        // Only the first AliveCount entries are living particles; anything after them is stale.
        const Particle* ps = e->Particles();
        int layer = e->object().layer;
        for (int i = 0; i < e->AliveCount(); ++i)
            particles.push_back(ParticleDraw{e->WorldPosition(ps[i]), ps[i].size, ps[i].color, e->additive, layer});
    }

    // The first live sky in the order they came up wins, and later ones are ignored. The light
    // below follows the same rule.
    for (Sky* s : reg->skies.Items()) {
        if (!s->IsLive()) continue;
        hasSky = true;
        sky = {s->top, s->horizon, s->bottom};
        break;
    }
    for (Light* l : reg->lights.Items()) {
        if (!l->IsLive()) continue;
        hasLight = true;
        // A zero direction has no unit form, so it becomes straight down.
        Vec3 dir = l->direction.SqrLength() > 0 ? l->direction.Normalized() : Vec3(0, -1, 0);
        light = {dir, l->color, l->intensity, l->ambient, l->groundAmbient};
        break;
    }
}

}  // namespace engine
