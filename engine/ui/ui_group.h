#pragma once
// A UI group fades and switches off input for its whole subtree: the effective alpha of an
// element is the product of every enabled group on it and above it; any such group with
// blocksRaycasts off makes the element transparent to hit tests; any with interactable off
// makes its buttons ignore clicks.
#include "engine/core/component.h"

namespace engine {

class UiGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;

    static float EffectiveAlpha(const SceneObject& obj);
    static bool BlocksRaycasts(const SceneObject& obj);
    static bool Interactable(const SceneObject& obj);
};

}  // namespace engine
