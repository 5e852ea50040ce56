#pragma once
// A one-shot burst of glowing sparks (a new car's reveal, fireworks over a shelf): born at once
// in a sphere, falling a little as they fade from `start` to clear.
#include "engine/core/math.h"
#include "engine/render/particle_emitter.h"

namespace content::look {

struct SparkBurst {
    int count = 80;
    float speedMin = 2.5f, speedMax = 5.0f;
    float gravity = 3.0f;
    float startSize = 0.16f, endSize = 0.03f;
    engine::Color start = engine::Color::White();
    engine::Color end = engine::Color::Hex(0xffffff, 0);

    void ApplyTo(engine::ParticleEmitter& fx) const {
        fx.burstCount = count;
        fx.duration = 0.1f;
        fx.shape = engine::EmitShape::Sphere;
        fx.speedMin = speedMin;
        fx.speedMax = speedMax;
        fx.gravity = {0, -gravity, 0};
        fx.startSize = startSize;
        fx.endSize = endSize;
        fx.startColor = start;
        fx.endColor = end;
        fx.additive = true;
    }
};

}  // namespace content::look
