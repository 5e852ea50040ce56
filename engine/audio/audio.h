#pragma once
// Sound output. The scene's audio sources talk to one process-wide `AudioBackend`, which
// the platform sets: OpenAL in a window or a browser tab, the null backend headless (the
// default), and a recording backend in tests. The scene never sees which one it has.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// A sound being played by a backend. 0 is "no voice".
using VoiceId = uint32_t;

// What a source asks a backend to play.
struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;  // never null
    float volume = 1.0f;                    // 0..1
    float pitch = 1.0f;                     // playback speed, > 0
    bool loop = false;
    std::string_view sourceName;  // the playing object's name, for recordings and logs
    // Whose clock ages the voice: each scene advances its own voices (see Update).
    const void* clock = nullptr;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // ---- Voices -----------------------------------------------------------------------
    // Starts a voice; 0 when it cannot play (a clip without samples never plays).
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    // Stopping a voice that has ended, or 0, does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // False once a non-looping voice has reached the end of its clip, or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip (at pitch 1), 0 for an ended voice.
    virtual float Position(VoiceId voice) const = 0;
    virtual int PlayingCount() const = 0;

    // ---- Per frame ----------------------------------------------------------------------
    // Called once per frame by each scene that plays sound, with that scene's real frame
    // time. Backends without a sound card age the scene's voices by it; a sound card
    // keeps its own time and only reclaims what has finished.
    virtual void Update(const void* clock, float realDelta) = 0;
    virtual void SetMasterVolume(float /*volume*/) {}
};

// The process-wide backend.
class Audio {
public:
    // Replaces the backend; null restores the null backend. Voices of the old backend
    // end with it: their sources read as stopped.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Makes a backend of type T the current one and returns it (tests keep the reference).
    template <class T, class... Args>
    static T& Install(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *b;
        SetBackend(std::move(b));
        return ref;
    }
    static AudioBackend& Backend();
    // Changes whenever the backend does, so a voice id is only used with its own backend.
    static uint32_t Generation();

    // Overall volume, 0..1, kept across backend changes. The backend plays at master x
    // listener volume; the scene's `AudioListener` sets the second.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    static void SetListenerVolume(float volume);
    static float ListenerVolume();
};

}  // namespace engine
