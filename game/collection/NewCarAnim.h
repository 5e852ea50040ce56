#pragma once
// On the reveal panel's animated object: spins the turntable while the panel is up, and
// handles the reveal animation's events (the "NewCar" sound, the burst, and the end of the
// claim, which hides the panel's car, backdrop and claim control).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class ParticleEmitter;
}

class NewCarAnim : public engine::Component {
public:
    engine::Ref<engine::SceneObject> car;
    engine::Ref<engine::SceneObject> backGround;
    engine::Ref<engine::SceneObject> claimObj;
    engine::Ref<engine::ParticleEmitter> particle;
    engine::Ref<engine::SceneObject> Cilinder;
    // Degrees per second about the turntable's own up axis.
    float RotationSpeed = 5.0f;

    void SetObjs(engine::SceneObject* car, engine::SceneObject* backGround, engine::SceneObject* claimObj);
    void AnimEnd();
    void Sound();
    void StartParticle();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnAnimEvent(std::string_view name) override;
    engine::Routine Rotate();
};
