/*
 * Voices live in one map keyed by id, and an id that is absent means ended or never started. Play
 * adds an entry, Stop erases it, and Update moves entries along and erases one-shots that reach
 * their end. The setters ignore unknown ids.
 */
#include "engine/audio/null_backend.h"

#include <cmath>

namespace engine {

VoiceId NullAudioBackend::Play(const VoiceRequest& r) {
    if (!r.clip || r.clip->frames() == 0) return 0;  // nothing to play
    VoiceId id = next_++;
    if (next_ == 0) next_ = 1;
    voices_[id] = Voice{r.clip, r.volume, r.pitch, r.loop, r.clock, 0.0};
    return id;
}

void NullAudioBackend::Stop(VoiceId v) { voices_.erase(v); }

void NullAudioBackend::SetVolume(VoiceId v, float volume) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPitch(VoiceId v, float pitch) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.pitch = pitch;
}

void NullAudioBackend::SetLoop(VoiceId v, bool loop) {
    if (auto it = voices_.find(v); it != voices_.end()) it->second.loop = loop;
}

bool NullAudioBackend::IsPlaying(VoiceId v) const { return voices_.count(v) != 0; }

float NullAudioBackend::Position(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? 0.0f : float(it->second.position);
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId v) const {
    auto it = voices_.find(v);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Update(const void* clock, float realDelta) {
    // Zero, negative and NaN deltas move nothing.
    if (!(realDelta > 0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Voices of other scenes wait for an Update with their own clock.
        if (v.clock != clock) {
            ++it;
            continue;
        }
        double length = v.clip->duration();
        v.position += double(realDelta) * v.pitch;
        if (v.position >= length) {
            if (!v.loop) {
                it = voices_.erase(it);
                continue;
            }
            // Keeps the overshoot: on a 2 s clip, 1.9 s plus a 0.1 s frame at pitch 2 gives 2.1 s,
            // which wraps to 0.1 s.
            v.position = std::fmod(v.position, length);
        }
        ++it;
    }
}

}  // namespace engine
