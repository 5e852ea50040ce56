/*
 * Runs particle effects on the CPU in a fixed array whose first alive_ entries are the living
 * particles. Play starts a cycle and fires the first burst; after that ParticleSystem calls
 * Simulate at frame end, which emits the steady flow, fires the remaining bursts, then ages and
 * moves the particles. Both kinds of emission go through Emit, which draws its randomness from the
 * emitter's own generator. A Play on an emitter that is not live is remembered and carried out
 * when it is enabled.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/render/render_registry.h"

namespace engine {

ParticleEmitter::ParticleEmitter(int capacity) : capacity_(capacity) {
    if (capacity < 1 || capacity > 100000)
        throw std::invalid_argument("ParticleEmitter: capacity " + std::to_string(capacity) + " must be in 1..100000");
    // The array never grows: once alive_ reaches capacity_, Emit drops the rest of its count.
    particles_ = std::make_unique<Particle[]>(size_t(capacity));
}

// ---- Lifecycle ------------------------------------------------------------------------------------------
void ParticleEmitter::OnEnabled() {
    scene().System<RenderRegistry>().emitters.Add(this);
    scene().System<ParticleSystem>();
    if (playOnEnable || burstPending_) {
        burstPending_ = false;
        Play();
    }
}

void ParticleEmitter::OnDisabled() {
    if (auto* r = scene().FindSystem<RenderRegistry>()) r->emitters.Remove(this);
    // Read before Stop, which clears emitting_ and burstPending_; for the same reason the pending
    // flag is set after it.
    bool wasEmitting = emitting_;
    Stop(true);
    // A looping effect hidden with its object picks up again when the object comes back.
    burstPending_ = wasEmitting && looping;
}

// ---- Control ---------------------------------------------------------------------------------------------
void ParticleEmitter::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    burstsLeft_ = 0;
    if (!IsLive()) {
        burstPending_ = true;
        return;
    }
    burstIndex_ = 0;
    burstClock_ = 0;
    burstsLeft_ = std::max(1, bursts);
    Burst();
}

void ParticleEmitter::Burst() {
    if (burstsLeft_ <= 0) return;
    --burstsLeft_;
    Vec3 centre{};
    if (burstSpread > 0) {
        Vec3 r{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
        // The cube root offsets volume growing with the cube of distance, so centres don't crowd
        // the middle: a draw of 0.5 lands at about 0.79 of burstSpread.
        centre = r.Normalized() * (burstSpread * std::cbrt(Random01()));
    }
    const int colours = std::clamp(burstColorCount, 0, int(burstColors.size()));
    // Colours repeat in turn: with three, bursts 0 to 4 take 0, 1, 2, 0, 1.
    const Color colour = colours > 0 ? burstColors[size_t(burstIndex_ % colours)] : startColor;
    ++burstIndex_;
    Emit(burstCount, centre, colour);
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    burstPending_ = false;
    burstsLeft_ = 0;
    if (clear) Clear();
}

// The slots keep their old data; Emit overwrites them as alive_ grows again.
void ParticleEmitter::Clear() { alive_ = 0; }

Vec3 ParticleEmitter::WorldPosition(const Particle& p) const {
    return space == SimulationSpace::Local ? node().TransformPoint(p.position) : p.position;
}

float ParticleEmitter::Random01() {
    if (rng_ == 0) {
        // Each emitter has its own stream, seeded at its first particle (after the template
        // has set `seed`): effects never disturb the game's random numbers.
        uint64_t s = seed ? seed : 0x9E3779B97F4A7C15ull * (creationOrder() + 1);
        rng_ = s ? s : 1;
    }
    // xorshift64*: small, fast and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1 << 24);
}

void ParticleEmitter::Emit(int count, Vec3 centre, Color colour) {
    if (count <= 0) return;
    Vec3 axis = direction.SqrLength() > 0 ? direction.Normalized() : Vec3::Up();
    // Two axes across `axis` to spread directions around it.
    Vec3 side = std::fabs(axis.y) < 0.99f ? Cross(axis, Vec3::Up()).Normalized() : Vec3::Right();
    Vec3 other = Cross(axis, side);
    // coneAngle is measured from the axis to the cone's edge: 60 gives 0.5, so cosT runs from 1
    // down to 0.5, and -1 covers the whole sphere.
    float cosMax = shape == EmitShape::Sphere ? -1.0f : std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad);
    bool world = space == SimulationSpace::World;
    const Node& n = node();
    Quat rot = n.Rotation();
    for (int i = 0; i < count && alive_ < capacity_; ++i) {
        // Uniform over the cap of the cone (uniform in cos, not in angle).
        float cosT = 1 - Random01() * (1 - cosMax);
        float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
        float phi = 2 * kPi * Random01();
        Vec3 dir = axis * cosT + side * (sinT * std::cos(phi)) + other * (sinT * std::sin(phi));
        Vec3 offset = centre;
        if (radius > 0) {
            Vec3 r{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
            offset += r.Normalized() * (radius * std::cbrt(Random01()));
        }
        float speed = LerpF(speedMin, speedMax, Random01());
        Particle& p = particles_[size_t(alive_++)];
        p.position = world ? n.TransformPoint(offset) : offset;
        p.velocity = (world ? rot.Rotate(dir) : dir) * speed;
        p.age = 0;
        // The floor keeps the division by lifetime in Simulate away from zero.
        p.lifetime = std::max(1e-3f, LerpF(lifetimeMin, lifetimeMax, Random01()));
        p.size = startSize;
        p.start = colour;
        p.color = colour;
    }
}

// ---- Simulation ------------------------------------------------------------------------------------------
void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    if (emitting_) {
        cycleTime_ += dt;
        float emitFor = dt;
        if (cycleTime_ >= duration) {
            if (looping && duration > 0) {
                emitFor = dt;
                cycleTime_ = std::fmod(cycleTime_, duration);
                Emit(burstCount, {}, startColor);  // a new cycle
            } else {
                // Only the part of the step before the end emits: with duration 1, a step of 0.1
                // that reaches 1.05 emits for 0.05.
                emitFor = std::max(0.0f, dt - (cycleTime_ - duration));
                emitting_ = false;
            }
        }
        // The fraction carries over, so low rates still emit: 1.5 due gives one particle now and
        // leaves 0.5 for the next step.
        emitCarry_ += rate * emitFor;
        int n = int(emitCarry_);
        emitCarry_ -= float(n);
        Emit(n, {}, startColor);
    }
    // The rest of a show, each burst at its time.
    if (burstsLeft_ > 0) {
        burstClock_ += dt;
        // A long step fires several bursts: a clock of 0.5 with a gap of 0.2 fires two and keeps
        // 0.1. Burst lowers burstsLeft_ each time, so a zero gap also ends.
        while (burstsLeft_ > 0 && burstClock_ >= burstGap) {
            burstClock_ -= burstGap;
            Burst();
        }
    }

    // Gravity is in world axes; a local simulation sees it through the emitter's rotation.
    Vec3 g = gravity;
    if (space == SimulationSpace::Local) g = node().Rotation().Conjugate().Rotate(gravity);
    // Clamped at zero so that strong drag over a long step stops a particle instead of reversing
    // it.
    float keep = std::max(0.0f, 1 - drag * dt);
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[size_t(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved in is simulated in this same pass.
            p = particles_[size_t(--alive_)];  // the last one takes its place
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        float t = p.age / p.lifetime;
        p.size = LerpF(startSize, endSize, t);
        p.color = Lerp(p.start, endColor, t);
        ++i;
    }
}

void ParticleSystem::OnFrameEnd() {
    if (!scene_.Drawn()) return;  // particles are only ever seen
    auto* reg = scene_.FindSystem<RenderRegistry>();
    if (!reg) return;
    float dt = scene_.time().deltaTime;
    for (ParticleEmitter* e : reg->emitters.Items()) e->Simulate(dt);
}

}  // namespace engine
