/*
 * Connects sound components in a scene to the process-wide backend. Starting a voice puts its
 * source on the AudioSystem's playing list, and at the end of each late frame the system forgets
 * voices of a replaced backend, sends changed settings, advances the backend and drops sources
 * that have ended. A voice id means something only together with the generation it was issued
 * under, so the two are stored and checked together.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
float CleanVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
float CleanPitch(float p) { return std::isfinite(p) ? std::max(p, 0.01f) : 1.0f; }
}  // namespace

// ---- AudioSource ---------------------------------------------------------------------------

AudioSource::~AudioSource() {
    // The scene disables a source before freeing it; this only guards odd teardown orders.
    if (voice_ && generation_ == Audio::Generation()) Audio::Backend().Stop(voice_);
    if (registered_)
        if (auto* sys = scene().FindSystem<AudioSystem>()) std::erase(sys->playing_, this);
}

void AudioSource::Play() {
    // This comes before the clip check, so Play with no clip still silences whatever was playing.
    EndVoice();
    pendingPlay_ = false;
    if (!clip) return;
    if (IsDestroyed()) return;
    if (!IsLive()) {
        // Inside a template build the creation hooks (and so "live") come at the end of it:
        // the sound starts then, as the caller meant.
        bool waitingForCreation = enabled() && object().ActiveInScene();
        if (waitingForCreation) {
            // OnEnabled picks this request up; Stop or OnDisabled before then cancels it.
            pendingPlay_ = true;
            return;
        }
        LogWarning("audio source on \"" + object().name + "\" is disabled or inactive: Play ignored");
        return;
    }
    StartVoice();
}

void AudioSource::Stop() {
    pendingPlay_ = false;
    EndVoice();
}

bool AudioSource::IsPlaying() const {
    return voice_ != 0 && generation_ == Audio::Generation() && Audio::Backend().IsPlaying(voice_);
}

float AudioSource::PlaybackTime() const { return IsPlaying() ? Audio::Backend().Position(voice_) : 0.0f; }

void AudioSource::OnEnabled() {
    if (pendingPlay_) {
        pendingPlay_ = false;
        StartVoice();
    }
}

void AudioSource::OnDisabled() {
    pendingPlay_ = false;
    EndVoice();
}

void AudioSource::StartVoice() {
    VoiceRequest r;
    r.clip = clip;
    // The sent values record what the backend was last given, so Sync can send only differences.
    r.volume = sentVolume_ = CleanVolume(volume);
    r.pitch = sentPitch_ = CleanPitch(pitch);
    r.loop = sentLoop_ = loop;
    r.sourceName = object().name;
    r.clock = &scene();
    voice_ = Audio::Backend().Play(r);
    generation_ = Audio::Generation();
    if (!voice_) return;
    if (!registered_) {
        scene().System<AudioSystem>().playing_.push_back(this);
        registered_ = true;
    }
}

void AudioSource::EndVoice() {
    // An id from an earlier generation is dropped without a Stop, since the new backend may have
    // given the same number to another voice.
    if (voice_ && generation_ == Audio::Generation()) Audio::Backend().Stop(voice_);
    voice_ = 0;
    if (registered_) {
        if (auto* sys = scene().FindSystem<AudioSystem>()) std::erase(sys->playing_, this);
        registered_ = false;
    }
}

void AudioSource::Sync() {
    AudioBackend& b = Audio::Backend();
    // Comparing cleaned values avoids needless calls: going from 1.5 to 2 is 1 both times. It also
    // keeps a NaN, which never equals itself, from being resent every frame.
    float v = CleanVolume(volume), p = CleanPitch(pitch);
    if (v != sentVolume_) b.SetVolume(voice_, sentVolume_ = v);
    if (p != sentPitch_) b.SetPitch(voice_, sentPitch_ = p);
    if (loop != sentLoop_) b.SetLoop(voice_, sentLoop_ = loop);
}

// ---- AudioListener ----------------------------------------------------------------------------

void AudioListener::OnEnabled() { scene().System<AudioSystem>().listeners_.push_back(this); }

void AudioListener::OnDisabled() {
    if (auto* sys = scene().FindSystem<AudioSystem>()) std::erase(sys->listeners_, this);
}

// ---- AudioSystem --------------------------------------------------------------------------------

AudioSystem::~AudioSystem() {
    // Sources may outlive the system; clearing the flag tells them they are no longer on any list.
    for (AudioSource* s : playing_) s->registered_ = false;
    // The listener volume is process-wide, so it is put back to 1 rather than left to affect the
    // next scene.
    if (sentListenerVolume_ != 1.0f) Audio::SetListenerVolume(1.0f);
}

void AudioSystem::OnLateFrameEnd() {
    // Voices of a replaced backend are gone; forget them.
    uint32_t gen = Audio::Generation();
    for (AudioSource* s : playing_)
        if (s->generation_ != gen) s->voice_ = 0;

    // Runs after stale ids are zeroed, so an old id is never sent to the new backend.
    for (AudioSource* s : playing_)
        if (s->voice_) s->Sync();

    float lv = listeners_.empty() ? 1.0f : CleanVolume(listeners_.front()->volume);
    if (lv != sentListenerVolume_) Audio::SetListenerVolume(sentListenerVolume_ = lv);

    AudioBackend& b = Audio::Backend();
    b.Update(&scene_, scene_.time().unscaledDeltaTime);

    // Sources whose clip has ended leave the list.
    std::erase_if(playing_, [&](AudioSource* s) {
        // The fields are reset directly because EndVoice would erase from playing_ while this pass
        // is walking it.
        if (s->voice_ && b.IsPlaying(s->voice_)) return false;
        s->voice_ = 0;
        s->registered_ = false;
        return true;
    });
}

}  // namespace engine
