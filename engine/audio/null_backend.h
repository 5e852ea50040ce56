#pragma once
// The backend of a machine without sound: it plays nothing, but keeps every voice's place
// in its clip so that "is it still playing?" has the same answer as with a sound card. A
// voice moves through its clip at its pitch, by the real frame time of its scene; a
// non-looping voice ends at the end of its clip.
//
// It is the default backend, so it lives beside the service rather than with the
// platform backends.
#include <unordered_map>

#include "engine/audio/audio.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    int PlayingCount() const override { return int(voices_.size()); }
    void Update(const void* clock, float realDelta) override;

    // The state of a playing voice (null once it has ended), for tests.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        const void* clock = nullptr;
        double position = 0;  // seconds into the clip
    };
    const Voice* Find(VoiceId voice) const;

private:
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace engine
