#pragma once
// The game's sound library: named packs of clips. Every play picks one clip of its pack at
// random so that repeated actions do not sound identical, and every sound is its own
// short-lived scene object with one audio source.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/audio/SoundClip.h"
#include "game/economy/DataHolder.h"

namespace engine {
class AudioClip;
class AudioSource;
class Scene;
}  // namespace engine

class SoundHolder : public DataHolder {
public:
    struct SoundOption {
        SoundClip clip;  // may be missing, or still in the making
        float volume = 1.0f;
    };
    struct SoundPack {
        std::string key;  // exact, case-sensitive
        std::vector<SoundOption> sounds;
    };

    // ---- Publishing --------------------------------------------------------------------
    static SoundHolder* Default() { return default_.get(); }
    void Init() override;
    static void ResetDefault() { default_.reset(); }

    std::vector<SoundPack> soundPacks;

    // ---- Playing --------------------------------------------------------------------------
    // A random option of the first pack named `key`; null when there is no such pack or it
    // holds no options.
    const SoundOption* GetRandomSound(std::string_view key) const;
    // Plays a random option of the pack at the main camera with a slightly varied pitch.
    // A one-shot source removes itself after its clip; a looping one is the caller's to
    // destroy. Null when nothing plays (no pack, no options, the option has no clip, or the
    // player switched effects off).
    engine::AudioSource* PlayFromSoundPack(engine::Scene& scene, std::string_view packName,
                                           bool isLoop = false);
    // Plays one clip at volume 1, not looping.
    engine::AudioSource* PlayClip(engine::Scene& scene, std::shared_ptr<const engine::AudioClip> clip);

    // ---- What was heard ---------------------------------------------------------------------
    // Pack keys played since the last call, oldest first (the driver's dump reports them).
    static std::vector<std::string> TakePlayedKeys();
    // Notes a pack key as played; for players that make their own source from a pack.
    static void RecordPlayed(std::string_view key);

private:
    const SoundPack* FindPack(std::string_view key) const;
    engine::AudioSource* SpawnSoundSource(engine::Scene& scene, std::shared_ptr<const engine::AudioClip> clip,
                                          float volume, bool isLoop);

    static inline std::shared_ptr<SoundHolder> default_;
};
