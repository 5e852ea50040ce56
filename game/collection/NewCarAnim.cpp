/*
 * Turns the turntable from a routine that runs while the component is enabled, and answers named
 * animation events with a sound, a particle burst or the clean-up after a claim, which hides the
 * objects last given to SetObjs.
 */
#include "game/collection/NewCarAnim.h"

#include "engine/core/scene.h"
#include "engine/render/particle_emitter.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/collection/Collection.h"

void NewCarAnim::SetObjs(engine::SceneObject* c, engine::SceneObject* back, engine::SceneObject* claim) {
    car = c;
    backGround = back;
    claimObj = claim;
}

void NewCarAnim::OnEnabled() { StartRoutine(Rotate()); }

void NewCarAnim::OnDisabled() {
    StopRoutines();
    // Puts the turntable back to zero, so each showing starts from the same angle.
    if (Cilinder) Cilinder->node().SetLocalEuler({0, 0, 0});
}

engine::Routine NewCarAnim::Rotate() {
    while (true) {
        if (Cilinder) {
            engine::Node& n = Cilinder->node();
            // Scaled by frame time to keep the speed independent of frame rate: 5 degrees per
            // second over 0.1 s turns it half a degree.
            n.SetLocalRotation(n.LocalRotation() * engine::Quat::AxisAngle({0, 1, 0}, RotationSpeed * time().deltaTime * engine::kDeg2Rad));
        }
        co_await engine::NextFrame();
    }
}

void NewCarAnim::OnAnimEvent(std::string_view name) {
    if (name == "AnimEnd") AnimEnd();
    else if (name == "Sound") Sound();
    else if (name == "StartParticle") StartParticle();
}

void NewCarAnim::AnimEnd() {
    if (car) car->SetActive(false);
    if (backGround) backGround->SetActive(false);
    if (claimObj) claimObj->SetActive(false);
    if (Collection* shelf = scene().Find<Collection>()) shelf->RemoveCar();
}

void NewCarAnim::Sound() { SoundEffects::DoSound(scene(), SoundKeys::NewCar, 1.0f); }

void NewCarAnim::StartParticle() {
    if (particle) particle->Play();
}
