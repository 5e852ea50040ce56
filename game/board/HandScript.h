#pragma once
// The optional slap hand on an athlete: shown once per press while it is available.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class HandScript : public engine::Component {
public:
    // The hand animation's scene object.
    engine::Ref<engine::SceneObject> anim;
    // The hand may be shown.
    bool isAvailable = true;

private:
    void OnFirstFrame() override;
};
