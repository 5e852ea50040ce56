#pragma once
// A backend for tests: it behaves like the null backend (voices age with their scene and
// end with their clip) and lists every sound started, so a test can assert on what the
// game played and how.
#include <string>
#include <vector>

#include "engine/audio/null_backend.h"

namespace engine {

struct PlayedSound {
    std::string clip;    // the clip's name
    std::string source;  // the playing object's name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    VoiceId voice = 0;
};

class RecordingAudioBackend : public NullAudioBackend {
public:
    const char* Name() const override { return "recording"; }
    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;

    // Every sound started since the last Take, oldest first.
    const std::vector<PlayedSound>& Played() const { return played_; }
    std::vector<PlayedSound> Take();
    // Clip names only, for short assertions.
    std::vector<std::string> TakeClipNames();
    // Voices stopped early by their source (not those that reached their end).
    int StoppedCount() const { return stopped_; }

private:
    std::vector<PlayedSound> played_;
    int stopped_ = 0;
};

}  // namespace engine
