#pragma once
// Every particle effect of the game, as data: an emitter takes one of these whole
// (ParticleEmitter::Use), with its colours changed where an object has colours of its own.
#include "content/look/palette.h"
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
    .endSize = 0.03f, .startColor = kMergeSparkColours.start, .endColor = kMergeSparkColours.end, .additive = true};

// Confetti as a locked line's sign pops away.
inline constexpr ParticleSettings kLineUnlocked{
    .burstCount = 50, .duration = 0.1f, .speedMin = 2.5f, .speedMax = 5.0f, .shape = EmitShape::Sphere,
    .gravity = {0, -6, 0}, .startSize = 0.22f, .endSize = 0.06f, .startColor = kConfettiColours.start,
    .endColor = kConfettiColours.end};

// The puff an athlete arrives in, tinted lighter than the athlete.
inline constexpr ParticleSettings kAthleteArrives{
    .burstCount = 26, .duration = 0.1f, .lifetimeMin = 0.45f, .lifetimeMax = 0.8f, .speedMin = 1.6f,
    .speedMax = 3.6f, .coneAngle = 75, .radius = 0.25f, .gravity = {0, -5, 0}, .drag = 1.5f, .startSize = 0.3f,
    .endSize = 0.04f, .endColor = kFadeToWhite};

// Stars from the hand's slap.
inline constexpr ParticleSettings kSlapStars{
    .burstCount = 14, .shape = EmitShape::Sphere, .gravity = {0, 0, 0}, .startColor = kSlapStarColours.start,
    .endColor = kSlapStarColours.end, .additive = true};

// Sparks over a fully charged car, in the charge's colour.
inline constexpr ParticleSettings kChargeComplete{
    .burstCount = 48, .duration = 0.1f, .speedMin = 2.0f, .speedMax = 4.0f, .shape = EmitShape::Sphere,
    .gravity = {0, -4, 0}, .startSize = 0.2f, .endSize = 0.04f, .endColor = kFadeToWhite,
    .additive = true};

// A burst of sparks: the new car on its turntable.
inline constexpr ParticleSettings kSparkBurst{
    .burstCount = 80, .duration = 0.1f, .speedMin = 2.5f, .speedMax = 5.0f, .shape = EmitShape::Sphere,
    .gravity = {0, -3, 0}, .startSize = 0.16f, .endSize = 0.03f, .endColor = kFadeToWhite,
    .additive = true};
// Fireworks: a show of three shells in the air over a place, each a round burst of big
// sparks in its own colour that opens fast, hangs, and droops as it fades to a warm glow.
// Blended rather than added: overlapping sparks keep their shell's colour instead of
// washing out to white.
inline constexpr ParticleSettings kFireworks{
    .burstCount = 80, .duration = 0.1f, .lifetimeMin = 0.9f, .lifetimeMax = 1.5f, .speedMin = 4.5f,
    .speedMax = 6.0f, .shape = EmitShape::Sphere, .gravity = {0, -2.2f, 0}, .drag = 2.4f, .startSize = 0.22f,
    .endSize = 0.06f, .endColor = kFireworksFade, .bursts = 3, .burstGap = 0.3f, .burstSpread = 1.3f};
// The show over place `i`: three of the colours, from the place's own on.
constexpr ParticleSettings FireworksOver(int i) {
    ParticleSettings p = kFireworks;
    constexpr int n = int(sizeof(kFireworkColours) / sizeof(kFireworkColours[0]));
    p.burstColorCount = 3;
    for (int k = 0; k < 3; ++k) p.burstColors[size_t(k)] = kFireworkColours[(i + k * 2) % n];
    p.startColor = p.burstColors[0];
    return p;
}

}  // namespace content::look
