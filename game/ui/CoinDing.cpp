/*
 * Plays one random coin clip per call on a child object of its own, so dings can overlap, and lets
 * an animation event named DoDing trigger it.
 */
#include "game/ui/CoinDing.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/audio/DestroyAfter.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundKeys.h"
#include "game/audio/SoundSettings.h"

void CoinDing::DoDing() {
    if (!SoundSettings::SoundOn()) return;
    SoundHolder* holder = SoundHolder::Default();
    const SoundHolder::SoundOption* option = holder ? holder->GetRandomSound(SoundKeys::CoinDing) : nullptr;
    std::shared_ptr<const engine::AudioClip> clip = option ? option->clip.Get() : nullptr;
    if (!clip) return;

    engine::SceneObject& ding = scene().CreateObject("Ding");
    ding.SetParent(&object(), true);
    auto& source = ding.Add<engine::AudioSource>();
    // Read before the move below, which leaves clip null.
    const float length = clip->duration();
    source.clip = std::move(clip);
    source.volume = option->volume;
    source.Play();
    // The child gets the clip's length as its delay, so finished dings don't pile up.
    DestroyAfter(ding, length);
    SoundHolder::RecordPlayed(SoundKeys::CoinDing);
}

void CoinDing::OnAnimEvent(std::string_view name) {
    if (name == "DoDing") DoDing();
}
