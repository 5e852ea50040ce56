/*
 * Combines the settings of the enabled groups on an object and its ancestors: alphas multiply, so
 * 0.5 inside 0.5 gives 0.25, while a single false switches off raycast blocking or interaction.
 */
#include "engine/ui/ui_group.h"

#include "engine/core/scene_object.h"

namespace engine {

namespace {
// Every enabled group from the object up to the root.
template <class F>
void ForEachGroup(const SceneObject& obj, F&& f) {
    for (const SceneObject* o = &obj; o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* g = c->As<UiGroup>(); g && !g->IsDestroyed() && g->enabled())
                if (!f(*g)) return;
}
}  // namespace

float UiGroup::EffectiveAlpha(const SceneObject& obj) {
    float a = 1.0f;
    ForEachGroup(obj, [&](const UiGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool UiGroup::BlocksRaycasts(const SceneObject& obj) {
    bool blocks = true;
    // The assigned flag is also the callback's result, so the first false ends the climb and no
    // outer group can undo it.
    ForEachGroup(obj, [&](const UiGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

bool UiGroup::Interactable(const SceneObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const UiGroup& g) { return on = g.interactable; });
    return on;
}

}  // namespace engine
