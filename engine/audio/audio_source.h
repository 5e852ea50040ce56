#pragma once
// Playing clips from the scene. An `AudioSource` is a component holding a clip and how to
// play it; `Play()` hands it to the current backend. A source stops when it is disabled,
// its object is deactivated, or it is destroyed. The optional `AudioListener` sets the
// overall volume. The scene's `AudioSystem` keeps backends and sources in step once per
// frame, after the late-frame hooks.
#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    // ---- How it plays --------------------------------------------------------------------
    // Changes to these reach a playing voice by the end of the frame.
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1 (clamped)
    float pitch = 1.0f;   // playback speed; at least 0.01, since a card cannot play at 0
    bool loop = false;

    // ---- Control ----------------------------------------------------------------------------
    // Starts the clip from its beginning (restarting it when it already plays). Without a
    // clip nothing plays. A disabled source, or one on an inactive object, does not play
    // (with a warning); a source whose object is still being built starts when it comes up.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip at pitch 1 (0 when stopped).
    float PlaybackTime() const;

    // The backend's voice, 0 when none (for tools and tests).
    VoiceId voice() const { return IsPlaying() ? voice_ : 0; }

private:
    friend class AudioSystem;
    void OnEnabled() override;
    void OnDisabled() override;
    void StartVoice();
    void EndVoice();   // stops the voice and leaves the system's list
    void Sync();       // pushes changed fields to the voice

    VoiceId voice_ = 0;
    uint32_t generation_ = 0;
    bool pendingPlay_ = false;
    bool registered_ = false;
    float sentVolume_ = 1, sentPitch_ = 1;
    bool sentLoop_ = false;
};

// The overall volume of the scene's sound while it is enabled (the first live one counts).
class AudioListener : public Component {
public:
    float volume = 1.0f;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

class AudioSystem : public SceneSystem {
public:
    explicit AudioSystem(Scene& scene) : scene_(scene) {}
    ~AudioSystem() override;
    void OnLateFrameEnd() override;
    // Sources with a voice, in the order they started.
    const std::vector<AudioSource*>& Playing() const { return playing_; }

private:
    friend class AudioSource;
    friend class AudioListener;
    Scene& scene_;
    std::vector<AudioSource*> playing_;
    std::vector<AudioListener*> listeners_;
    float sentListenerVolume_ = 1.0f;
};

}  // namespace engine
