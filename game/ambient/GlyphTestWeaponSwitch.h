#pragma once
// The space key switches between two objects: the first press shows `vaccum` and hides
// `weapon`, the next shows `weapon` again, and so on.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class GlyphTestWeaponSwitch : public engine::Component {
public:
    engine::Ref<engine::SceneObject> weapon;
    engine::Ref<engine::SceneObject> vaccum;

    bool Seted() const { return seted; }

private:
    bool seted = false;

    void OnFrame() override;
};
