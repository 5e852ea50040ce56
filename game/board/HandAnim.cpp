/*
 * Animation events drive the slap: ParticlePlay fires the particle, and AnimEnd restores the flag
 * that ShowPromoHand cleared, allowing the next slap.
 */
#include "game/board/HandAnim.h"

#include "engine/core/scene_object.h"
#include "engine/render/particle_emitter.h"
#include "game/board/HandScript.h"

void HandAnim::AnimEnd() {
    if (handScript) handScript->isAvailable = true;
    object().SetActive(false);
}

void HandAnim::ParticlePlay() {
    if (particle) particle->Play();
}

void HandAnim::OnAnimEvent(std::string_view name) {
    if (name == "AnimEnd")
        AnimEnd();
    else if (name == "ParticlePlay")
        ParticlePlay();
}
