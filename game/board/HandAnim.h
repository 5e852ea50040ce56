#pragma once
// The slap hand's animation object: plays the slap particle and, at its end, makes the hand
// available again and hides itself.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class ParticleEmitter;
}
class HandScript;

class HandAnim : public engine::Component {
public:
    engine::Ref<engine::ParticleEmitter> particle;
    engine::Ref<HandScript> handScript;

    // Animation events.
    void AnimEnd();
    void ParticlePlay();

private:
    void OnAnimEvent(std::string_view name) override;
};
