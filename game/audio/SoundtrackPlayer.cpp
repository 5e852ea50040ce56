#include "game/audio/SoundtrackPlayer.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/audio/DestroyAfter.h"
#include "game/audio/SoundHolder.h"

void SoundtrackPlayer::OnFirstFrame() {
    StartRoutine(PlaySoundTrack());
}

engine::Routine SoundtrackPlayer::PlaySoundTrack() {
    while (true) {
        SoundHolder* holder = SoundHolder::Default();
        const SoundHolder::SoundOption* option = holder ? holder->GetRandomSound("Soundtrack") : nullptr;
        // Without music to play the player falls silent for good.
        if (!option || !option->clip) co_return;

        engine::SceneObject& obj = scene().CreateObject("Soundtrack Player");
        obj.SetParent(&object(), true);
        auto& source = obj.Add<engine::AudioSource>();
        const float length = option->clip->duration();
        source.clip = option->clip;
        source.volume = option->volume;
        source.pitch = 1.0f;
        source.loop = false;
        source.Play();
        DestroyAfter(obj, length);
        SoundHolder::RecordPlayed("Soundtrack");

        co_await engine::Wait(length);
    }
}
