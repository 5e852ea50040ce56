#pragma once
// Every particle effect of the game, as data: an emitter takes one of these whole
// (ParticleEmitter::Use), with its colours changed where an object has colours of its own.
#include "engine/render/particle_emitter.h"

namespace content::look {

using engine::Color;
using engine::EmitShape;
using engine::ParticleSettings;

// A preset with other colours (an athlete's own, a shelf's).
constexpr ParticleSettings Tinted(ParticleSettings p, Color start, Color end) {
    p.startColor = start;
    p.endColor = end;
    return p;
}
constexpr ParticleSettings Tinted(ParticleSettings p, Color start) { return Tinted(p, start, p.endColor); }

// A warm flash of sparks where two athletes merge into one.
inline constexpr ParticleSettings kMergeSparks{
    .burstCount = 40, .duration = 0.1f, .lifetimeMin = 0.4f, .lifetimeMax = 0.8f, .speedMin = 2.0f,
    .speedMax = 4.5f, .shape = EmitShape::Sphere, .gravity = {0, -3, 0}, .drag = 2.0f, .startSize = 0.26f,
    .endSize = 0.03f, .startColor = Color::Hex(0xfff1a6), .endColor = Color::Hex(0xff8a2b, 0), .additive = true};

// Confetti as a locked line's sign pops away.
inline constexpr ParticleSettings kLineUnlocked{
    .burstCount = 50, .duration = 0.1f, .speedMin = 2.5f, .speedMax = 5.0f, .shape = EmitShape::Sphere,
    .gravity = {0, -6, 0}, .startSize = 0.22f, .endSize = 0.06f, .startColor = Color::Hex(0xffd23f),
    .endColor = Color::Hex(0xff5d8f, 0)};

// The puff an athlete arrives in, tinted lighter than the athlete.
inline constexpr ParticleSettings kAthleteArrives{
    .burstCount = 26, .duration = 0.1f, .lifetimeMin = 0.45f, .lifetimeMax = 0.8f, .speedMin = 1.6f,
    .speedMax = 3.6f, .coneAngle = 75, .radius = 0.25f, .gravity = {0, -5, 0}, .drag = 1.5f, .startSize = 0.3f,
    .endSize = 0.04f, .endColor = Color::Hex(0xffffff, 0)};

// Stars from the hand's slap.
inline constexpr ParticleSettings kSlapStars{
    .burstCount = 14, .shape = EmitShape::Sphere, .gravity = {0, 0, 0}, .startColor = Color::Hex(0xfff3a0),
    .endColor = Color::Hex(0xffb03a, 0), .additive = true};

// Sparks over a fully charged car, in the charge's colour.
inline constexpr ParticleSettings kChargeComplete{
    .burstCount = 48, .duration = 0.1f, .speedMin = 2.0f, .speedMax = 4.0f, .shape = EmitShape::Sphere,
    .gravity = {0, -4, 0}, .startSize = 0.2f, .endSize = 0.04f, .endColor = Color::Hex(0xffffff, 0),
    .additive = true};

// A burst of sparks: the new car on its turntable, fireworks over the collection's shelves.
inline constexpr ParticleSettings kSparkBurst{
    .burstCount = 80, .duration = 0.1f, .speedMin = 2.5f, .speedMax = 5.0f, .shape = EmitShape::Sphere,
    .gravity = {0, -3, 0}, .startSize = 0.16f, .endSize = 0.03f, .endColor = Color::Hex(0xffffff, 0),
    .additive = true};
inline constexpr ParticleSettings kFireworks{
    .burstCount = 110, .duration = 0.1f, .speedMin = 2.5f, .speedMax = 5.5f, .shape = EmitShape::Sphere,
    .gravity = {0, -4, 0}, .startSize = 0.2f, .endSize = 0.03f, .endColor = Color::Hex(0xffffff, 0),
    .additive = true};

}  // namespace content::look
