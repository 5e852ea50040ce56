/*
 * Holds the process-wide sound backend, two volume factors and a generation number that rises with
 * each backend change. Each setter ends in Push, so a newly set backend also starts with the
 * current product of both factors.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/null_backend.h"

namespace engine {
namespace {
struct State {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    uint32_t generation = 1;
    float master = 1.0f;
    float listener = 1.0f;
    void Push() { backend->SetMasterVolume(master * listener); }
};
// NaN and both infinities become 1 rather than being clamped.
float Clean(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
State& S() {
    static State s;
    return s;
}
}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    State& s = S();
    // The stored backend is never null, which lets Backend() dereference it unchecked.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    s.backend = std::move(backend);
    ++s.generation;
    s.Push();
}

AudioBackend& Audio::Backend() { return *S().backend; }
uint32_t Audio::Generation() { return S().generation; }

void Audio::SetMasterVolume(float volume) {
    State& s = S();
    s.master = Clean(volume);
    s.Push();
}

float Audio::MasterVolume() { return S().master; }

void Audio::SetListenerVolume(float volume) {
    State& s = S();
    s.listener = Clean(volume);
    s.Push();
}

float Audio::ListenerVolume() { return S().listener; }

}  // namespace engine
