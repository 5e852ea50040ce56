// OpenAL backend: one AL buffer per clip (uploaded on first play, freed once the clip is
// gone), a pool of AL sources reused across voices, and non-spatial playback (every sound
// is at the listener). Only core al.h / alc.h, so Emscripten's OpenAL runs the same file.
#include "engine/audio/backends/openal.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/null_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Enough for a busy moment of the game (a burst of coin dings over music) and well
// under what any OpenAL implementation gives.
constexpr int kMaxSources = 48;

// Between calls, each source in allSources_ is either held by one voice in voices_ or waiting in
// free_, and a waiting source has no buffer attached. Play takes a source and Stop, Update or
// stealing takes it back. Voices hold their clip strongly while buffers_ holds it weakly, so a
// buffer whose clip has expired has no voice left using it and can be deleted.
class OpenALBackend : public AudioBackend {
public:
    OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    // The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so
    // sources are stopped, detached and deleted first. The context must still be current for those
    // calls, and it is released before it is destroyed and the device closed.
    ~OpenALBackend() override {
        for (auto& [id, v] : voices_) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
        }
        if (!allSources_.empty()) alDeleteSources(ALsizei(allSources_.size()), allSources_.data());
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* Name() const override { return "openal"; }

    // Returns 0 when nothing starts: no clip, an empty clip, a failed upload, no source to be had,
    // or an error from OpenAL. The buffer is fetched before the source, so a clip that cannot be
    // loaded never costs another voice its source.
    VoiceId Play(const VoiceRequest& r) override {
        if (!r.clip || r.clip->frames() == 0) return 0;
        ALuint buffer = BufferFor(r.clip);
        if (!buffer) return 0;
        ALuint source = AcquireSource();
        if (!source) return 0;
        // OpenAL keeps the first error until it is read. Clearing it here makes the single check
        // after alSourcePlay speak for this block of calls and not for something earlier.
        alGetError();
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcei(source, AL_LOOPING, r.loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, r.volume);
        alSourcef(source, AL_PITCH, r.pitch);
        alSourcePlay(source);
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            Report("could not play \"" + r.clip->name() + "\"", err);
            // Detached before it goes back to the pool, as Release does, so that an idle source
            // never pins a buffer.
            alSourcei(source, AL_BUFFER, 0);
            free_.push_back(source);
            return 0;
        }
        VoiceId id = next_++;
        // 0 means "no voice", so the counter skips it when it wraps.
        if (next_ == 0) next_ = 1;
        voices_[id] = Voice{source, r.clip, r.loop, order_++};
        return id;
    }

    void Stop(VoiceId id) override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return;
        // The source must be read and released before the erase destroys the Voice that holds it.
        Release(it->second.source);
        voices_.erase(it);
    }

    void SetVolume(VoiceId id, float volume) override {
        if (auto* v = Find(id)) alSourcef(v->source, AL_GAIN, volume);
    }
    void SetPitch(VoiceId id, float pitch) override {
        if (auto* v = Find(id)) alSourcef(v->source, AL_PITCH, pitch);
    }
    void SetLoop(VoiceId id, bool loop) override {
        if (auto* v = Find(id)) {
            v->loop = loop;
            alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        }
    }

    bool IsPlaying(VoiceId id) const override {
        auto it = voices_.find(id);
        // Asks the source itself, so a finished one-shot reads as not playing even before Update
        // has removed its entry.
        return it != voices_.end() && !Ended(it->second.source);
    }

    float Position(VoiceId id) const override {
        auto it = voices_.find(id);
        if (it == voices_.end()) return 0;
        ALfloat sec = 0;
        alGetSourcef(it->second.source, AL_SEC_OFFSET, &sec);
        return sec;
    }

    // Counts entries, so a one-shot that has ended stays in the count until the next Update.
    int PlayingCount() const override { return int(voices_.size()); }

    // Both arguments are ignored because OpenAL advances the sources by itself. Voices are swept
    // before buffers: erasing a finished voice may drop the last hold on its clip, and the buffer
    // can then go in the same pass.
    void Update(const void*, float) override {
        // Finished one-shots give their source back.
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (Ended(it->second.source)) {
                Release(it->second.source);
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
        // A clip nobody holds any more cannot be playing: drop its buffer.
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void SetMasterVolume(float volume) override { alListenerf(AL_GAIN, volume); }

private:
    struct Voice {
        ALuint source;
        std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while it plays
        bool loop;
        uint64_t order;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };

    Voice* Find(VoiceId id) {
        auto it = voices_.find(id);
        return it == voices_.end() ? nullptr : &it->second;
    }

    static bool Ended(ALuint source) {
        // The starting value means that a query which writes nothing counts as ended, so the voice
        // is collected and does not linger.
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    }

    // Returns the cached buffer of a live clip, or uploads the clip and caches the result; 0 means
    // the upload failed. Failures are not cached, so the next Play of that clip tries again.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        // The same address may come back for a new clip after the old one died.
        if (it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
        if (it != buffers_.end()) {
            // The old clip has expired, so no voice holds it and no source still has this buffer
            // attached.
            alDeleteBuffers(1, &it->second.buffer);
            buffers_.erase(it);
        }
        std::vector<int16_t> pcm = clip->ToInt16();
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(int16_t)), ALsizei(clip->sampleRate()));
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            Report("could not load \"" + clip->name() + "\"", err);
            // The one check covers both generating and filling, so the buffer may or may not exist
            // at this point.
            if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers_[clip.get()] = Buffer{clip, buffer};
        return buffer;
    }

    // Tries an idle source, then a new one while under the limit, then takes one from a playing
    // voice. A failed alGenSources falls through to the last step, so a device with fewer sources
    // than kMaxSources still works.
    ALuint AcquireSource() {
        if (!free_.empty()) {
            ALuint s = free_.back();
            free_.pop_back();
            return s;
        }
        if (int(allSources_.size()) < kMaxSources) {
            alGetError();
            ALuint s = 0;
            alGenSources(1, &s);
            if (alGetError() == AL_NO_ERROR) {
                allSources_.push_back(s);
                return s;
            }
        }
        // Every source is busy: the oldest one-shot makes room (a loop only if nothing else).
        auto victim = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it) {
            // With a loop of order 1 and one-shots of order 5 and 3, the one-shot of order 3 is
            // chosen although the loop is older.
            if (victim == voices_.end() || (victim->second.loop && !it->second.loop) ||
                (victim->second.loop == it->second.loop && it->second.order < victim->second.order))
                victim = it;
        }
        if (victim == voices_.end()) return 0;
        ALuint s = victim->second.source;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        // Erasing the entry makes the old id unknown, so later calls with it do nothing. The
        // source goes straight to the caller and must not enter free_ as well.
        voices_.erase(victim);
        return s;
    }

    void Release(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        free_.push_back(source);
    }

    void Report(const std::string& what, ALenum err) {
        // One line per kind of trouble: a broken card must not flood the log every frame.
        if (reported_.count(err)) return;
        reported_[err] = true;
        LogWarning("audio: " + what + " (OpenAL error " + std::to_string(err) + ")");
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    std::vector<ALuint> allSources_;
    std::vector<ALuint> free_;
    std::unordered_map<ALenum, bool> reported_;
    VoiceId next_ = 1;
    uint64_t order_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeOpenALBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log("audio: no sound device; playing silently");
        return std::make_unique<NullAudioBackend>();
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log("audio: the sound device would not start; playing silently");
        // The context belongs to the device, so it goes first.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return std::make_unique<NullAudioBackend>();
    }
    return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace engine
