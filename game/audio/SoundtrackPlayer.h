#pragma once
// The background music: random "Soundtrack" clips one after another, for as long as the
// player's object exists. Each clip is chosen afresh, so one may play twice in a row.
// Switching music off in the settings fades the piece out (and on, back in) over half a
// second of real time; the music goes on silently meanwhile, so it resumes in its place.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

class SoundtrackPlayer : public engine::Component {
public:
    // How loud the music is against its pieces' own volume: 0 silent, 1 full.
    float Gain() const { return gain; }

    static constexpr float kFadeSeconds = 0.5f;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    engine::Routine PlaySoundTrack();

    engine::Ref<engine::AudioSource> playing;
    float pieceVolume = 1;
    float gain = 1;
};
