/*
 * Lets the null backend handle the voices and keeps a log beside it: sounds that really started
 * are listed until taken, and early stops are counted.
 */
#include "engine/audio/backends/recording.h"

#include <utility>

namespace engine {

VoiceId RecordingAudioBackend::Play(const VoiceRequest& r) {
    VoiceId id = NullAudioBackend::Play(r);
    if (id) played_.push_back({r.clip->name(), std::string(r.sourceName), r.volume, r.pitch, r.loop, id});
    return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    // Asked before the base call, which erases the voice.
    if (IsPlaying(voice)) ++stopped_;
    NullAudioBackend::Stop(voice);
}

std::vector<PlayedSound> RecordingAudioBackend::Take() { return std::exchange(played_, {}); }

std::vector<std::string> RecordingAudioBackend::TakeClipNames() {
    std::vector<std::string> names;
    for (auto& p : Take()) names.push_back(std::move(p.clip));
    return names;
}

}  // namespace engine
