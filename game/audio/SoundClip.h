#pragma once
// The clip of a sound option: made, still in the making, or missing. The game's sounds
// are synthesised after start-up, so an option may hold a clip that is not made yet: an
// effect asked for then is made on the spot (effects are short), while the soundtrack
// waits a frame at a time for its piece rather than hold up the game.
#include <cstddef>
#include <memory>

#include "engine/audio/audio_clip.h"

class SoundClip {
public:
    // What makes a clip in the making (content's synthesiser stands behind it).
    class Maker {
    public:
        virtual ~Maker() = default;
        // Made (or given up)? Never waits.
        virtual bool Ready() = 0;
        // The clip, made now or waited for; null when there is none to be had. A making
        // that failed throws, as it would have at start-up.
        virtual std::shared_ptr<const engine::AudioClip> Get() = 0;
    };

    SoundClip() = default;
    SoundClip(std::nullptr_t) {}
    SoundClip(std::shared_ptr<const engine::AudioClip> clip) : clip_(std::move(clip)) {}
    explicit SoundClip(std::shared_ptr<Maker> maker) : maker_(std::move(maker)) {}

    // There is a sound here, made or in the making.
    explicit operator bool() const { return clip_ || maker_; }
    friend bool operator==(const SoundClip& c, std::nullptr_t) { return !c; }

    // True when Get() would not wait: made, or missing.
    bool Ready() const { return clip_ || !maker_ || maker_->Ready(); }
    // The clip, made now if need be; null when missing.
    std::shared_ptr<const engine::AudioClip> Get() const {
        if (!clip_ && maker_) clip_ = maker_->Get();
        return clip_;
    }
    const engine::AudioClip* operator->() const { return Get().get(); }

private:
    // Single frame loop: the first Get keeps what the maker made.
    mutable std::shared_ptr<const engine::AudioClip> clip_;
    std::shared_ptr<Maker> maker_;
};
