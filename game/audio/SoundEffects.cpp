#include "game/audio/SoundEffects.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/audio/DestroyAfter.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundSettings.h"

void SoundEffects::OnFirstFrame() {
    parent_ = &object();
}

void SoundEffects::DoSound(engine::Scene& scene, std::string_view name, float time) {
    if (!SoundSettings::SoundOn()) return;  // the player switched effects off
    SoundHolder* holder = SoundHolder::Default();
    const SoundHolder::SoundOption* option = holder ? holder->GetRandomSound(name) : nullptr;
    // An effect still in the making is made on the spot: it is short, and due now.
    std::shared_ptr<const engine::AudioClip> clip = option ? option->clip.Get() : nullptr;
    if (!clip) return;

    engine::SceneObject& obj = scene.CreateObject(std::string(name));
    auto& source = obj.Add<engine::AudioSource>();
    // A parent left over from another scene is no place for this one's objects.
    engine::SceneObject* under = parent_.get();
    if (under && &under->scene() == &scene) obj.SetParent(under, true);
    source.clip = std::move(clip);
    source.volume = option->volume;
    source.pitch = 1.0f;
    source.loop = false;
    source.Play();
    DestroyAfter(obj, time);
    SoundHolder::RecordPlayed(name);
}
