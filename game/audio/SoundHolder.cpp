#include "game/audio/SoundHolder.h"

#include <deque>

#include "engine/audio/audio_source.h"
#include "engine/core/process_state.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/audio/DestroyAfter.h"
#include "game/audio/SoundSettings.h"

namespace {
// Kept for whoever asks next (the driver's dump); bounded so a build that never asks,
// like the window, does not grow it for ever.
constexpr size_t kMaxRemembered = 4096;
std::deque<std::string>& Played() {
    static std::deque<std::string> played;
    return played;
}

// A fresh process has no sound library and has played nothing.
const bool kProcessReset = engine::OnProcessReset([] {
    SoundHolder::ResetDefault();
    Played().clear();
});
}  // namespace

void SoundHolder::Init() {
    // The static pointer shares ownership, so the holder stays alive until ResetDefault or another
    // Init replaces it.
    default_ = SharedSelf<SoundHolder>();
}

// ---- Choosing --------------------------------------------------------------------------------
const SoundHolder::SoundPack* SoundHolder::FindPack(std::string_view key) const {
    for (const SoundPack& pack : soundPacks)
        if (pack.key == key) return &pack;  // the first pack of a key wins
    return nullptr;
}

const SoundHolder::SoundOption* SoundHolder::GetRandomSound(std::string_view key) const {
    const SoundPack* pack = FindPack(key);
    if (!pack || pack->sounds.empty()) return nullptr;
    // Relies on the upper bound being exclusive: three options must give index 0, 1 or 2. The
    // empty check above keeps the range from being 0 to 0.
    return &pack->sounds[size_t(engine::Random::Range(0, int(pack->sounds.size())))];
}

// ---- Playing ------------------------------------------------------------------------------------
engine::AudioSource* SoundHolder::PlayFromSoundPack(engine::Scene& scene, std::string_view packName,
                                                    bool isLoop) {
    if (!SoundSettings::SoundOn()) return nullptr;  // the player switched effects off
    const SoundOption* option = GetRandomSound(packName);
    std::shared_ptr<const engine::AudioClip> clip = option ? option->clip.Get() : nullptr;
    if (!clip) return nullptr;
    engine::AudioSource* source = SpawnSoundSource(scene, std::move(clip), option->volume, isLoop);
    // Noted only once a source exists, so muted requests and options without a clip leave no key.
    RecordPlayed(packName);
    return source;
}

engine::AudioSource* SoundHolder::PlayClip(engine::Scene& scene,
                                           std::shared_ptr<const engine::AudioClip> clip) {
    if (!clip || !SoundSettings::SoundOn()) return nullptr;
    return SpawnSoundSource(scene, std::move(clip), 1.0f, false);
}

engine::AudioSource* SoundHolder::SpawnSoundSource(engine::Scene& scene,
                                                   std::shared_ptr<const engine::AudioClip> clip,
                                                   float volume, bool isLoop) {
    engine::SceneObject& obj = scene.CreateObject("AudioPlayer");
    auto& source = obj.Add<engine::AudioSource>();
    // The sound sits at the listener and follows it; without a camera it stays at the origin.
    if (engine::Camera* camera = engine::Camera::Main(scene)) {
        obj.SetParent(&camera->object(), true);
        obj.node().SetLocalPosition({0, 0, 0});
    }
    // Read before the move below, which leaves this pointer null.
    const float duration = clip->duration();
    source.clip = std::move(clip);
    source.pitch = source.pitch + engine::Random::Range(-0.1f, 0.1f);
    source.volume = volume;
    source.loop = isLoop;
    source.Play();
    // A looping source gets no timer, since one clip length would cut it off after its first pass.
    if (!isLoop) DestroyAfter(obj, duration);
    return &source;
}

// ---- What was heard --------------------------------------------------------------------------------
std::vector<std::string> SoundHolder::TakePlayedKeys() {
    auto& played = Played();
    std::vector<std::string> out(std::make_move_iterator(played.begin()),
                                 std::make_move_iterator(played.end()));
    // Moving the strings out leaves their emptied elements in the queue; without this they would
    // be reported again next time.
    played.clear();
    return out;
}

void SoundHolder::RecordPlayed(std::string_view key) {
    auto& played = Played();
    // Dropping the oldest first keeps the bound exact: 4096 entries become 4095, then 4096 again.
    if (played.size() >= kMaxRemembered) played.pop_front();
    played.emplace_back(key);
}
