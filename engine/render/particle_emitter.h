#pragma once
// Puffs, bursts and fireworks. An emitter owns a fixed array of particles made at
// construction; nothing is allocated afterwards, and particles beyond the capacity are
// simply not born. The scene simulates live emitters at its frame end (after animation,
// so effects follow animated objects); the renderer reads the live particles.
//
// Play() starts emission again from the start (a burst, then `rate` per second for
// `duration`, or for as long as it plays when looping). Stop() ends emission and lets the
// particles in flight finish. An emitter that goes inactive drops its particles.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

enum class EmitShape : uint8_t {
    Cone,    // around `direction`, up to `coneAngle` degrees off it
    Sphere,  // every direction
};
enum class SimulationSpace : uint8_t {
    World,  // particles stay where they were born when the emitter moves
    Local,  // particles move with the emitter
};

struct Particle {
    Vec3 position;  // in the simulation space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0;  // current, over life
    Color color;     // current, over life
    Color start;     // at birth: its burst's colour
};

// How an emitter's particles are born and what they look like: authored data, so that
// content can keep each effect as one named value of this and an emitter can take it whole.
struct ParticleSettings {
    int burstCount = 12;       // born at once on Play (and at each cycle when looping)
    float rate = 0;            // born per second while emitting
    float duration = 1;        // seconds of emission after Play
    bool looping = false;      // emit until Stop
    bool playOnEnable = false; // start whenever the object comes up
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    float speedMin = 1.5f, speedMax = 3.0f;
    EmitShape shape = EmitShape::Cone;
    Vec3 direction{0, 1, 0};   // in the emitter's local axes
    float coneAngle = 30;      // degrees
    float radius = 0;          // particles are born anywhere within this ball
    Vec3 gravity{0, -6, 0};    // world units per second squared, in world axes
    float drag = 0;            // fraction of the velocity lost per second
    float startSize = 0.2f, endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    SimulationSpace space = SimulationSpace::World;
    bool additive = false;     // drawn adding light (sparks) rather than blended (smoke)
    // A show of several bursts from one Play: `bursts` of `burstCount` each, `burstGap`
    // seconds apart, each centred anywhere within `burstSpread` of the emitter and born in
    // the next of `burstColors` (the first `burstColorCount` of them; none: `startColor`).
    int bursts = 1;
    float burstGap = 0;
    float burstSpread = 0;
    std::array<Color, 4> burstColors{};
    int burstColorCount = 0;
    uint64_t seed = 0;         // read at the first particle; 0: from the creation order, so runs repeat
};

class ParticleEmitter : public Component, public ParticleSettings {
public:
    static constexpr int kDefaultCapacity = 64;
    explicit ParticleEmitter(int capacity = kDefaultCapacity);

    // Takes every authored setting from `preset`; particles in flight are left as they are.
    void Use(const ParticleSettings& preset) { static_cast<ParticleSettings&>(*this) = preset; }

    // ---- Control ------------------------------------------------------------------------------------
    void Play();
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return emitting_ || burstsLeft_ > 0 || alive_ > 0; }
    bool IsEmitting() const { return emitting_; }
    int AliveCount() const { return alive_; }
    int Capacity() const { return capacity_; }
    // The live particles, packed at the front of the array.
    const Particle* Particles() const { return particles_.get(); }
    // Where a particle is in the world (it is stored in the simulation space).
    Vec3 WorldPosition(const Particle& p) const;

    // Advances the simulation (the particle system calls it each frame).
    void Simulate(float dt);

private:
    void OnEnabled() final;
    void OnDisabled() final;

    void Emit(int count, Vec3 centre, Color colour);
    // The next burst of a show, at its own place and in its own colour.
    void Burst();
    float Random01();

    std::unique_ptr<Particle[]> particles_;
    int capacity_;
    int alive_ = 0;
    bool emitting_ = false;
    bool burstPending_ = false;  // asked to play while down: the burst waits for it to come up
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    int burstsLeft_ = 0;    // of the show the last Play started
    int burstIndex_ = 0;
    float burstClock_ = 0;  // since the last burst
    uint64_t rng_ = 0;
};

// Simulates live emitters at the frame end.
class ParticleSystem : public SceneSystem {
public:
    explicit ParticleSystem(Scene& scene) : scene_(scene) {}
    void OnFrameEnd() override;
    int Order() const override { return 20; }  // after animation

private:
    Scene& scene_;
};

}  // namespace engine
