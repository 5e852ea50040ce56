#pragma once
// The plug at the end of the station's charging cable: it rests in its holster on the pillar,
// goes into the car's socket once the car stands on the pad, and snaps back as soon as the
// car moves off. The plug is the cable's pinned last point, so each move sets the cable
// swaying.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class Charger;

namespace content {

class CablePlug : public engine::Component {
public:
    engine::Ref<Charger> charger;
    // Where the plug rests while no car is on the pad.
    engine::Ref<engine::SceneObject> holster;
    // The socket, in the car's own space.
    engine::Vec3 socket;
    // How fast the plug travels, world units per second.
    float speed = 7.0f;

    bool Plugged() const { return plugged_; }

private:
    bool plugged_ = false;

    void OnFrame() override;
};

}  // namespace content
