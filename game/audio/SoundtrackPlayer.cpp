#include "game/audio/SoundtrackPlayer.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "game/audio/DestroyAfter.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundKeys.h"
#include "game/audio/SoundSettings.h"

void SoundtrackPlayer::OnFirstFrame() {
    // Music switched off in an earlier run starts silent rather than fading out.
    gain = SoundSettings::MusicOn() ? 1.0f : 0.0f;
    StartRoutine(PlaySoundTrack());
}

void SoundtrackPlayer::OnFrame() {
    const float target = SoundSettings::MusicOn() ? 1.0f : 0.0f;
    const float step = scene().time().unscaledDeltaTime / kFadeSeconds;
    gain = target > gain ? std::min(target, gain + step) : std::max(target, gain - step);
    if (playing) playing->volume = pieceVolume * gain;
}

engine::Routine SoundtrackPlayer::PlaySoundTrack() {
    while (true) {
        SoundHolder* holder = SoundHolder::Default();
        const SoundHolder::SoundOption* option = holder ? holder->GetRandomSound(SoundKeys::Soundtrack) : nullptr;
        // Without music to play the player falls silent for good.
        if (!option || !option->clip) co_return;
        // A piece still in the making is waited for a frame at a time: making it here
        // would hold up the frame (the first one, at start-up) for the music. The choice
        // is kept by value, as the packs may change while we wait.
        const SoundHolder::SoundOption chosen = *option;
        while (!chosen.clip.Ready()) co_await engine::NextFrame();
        std::shared_ptr<const engine::AudioClip> clip = chosen.clip.Get();
        if (!clip) co_return;

        engine::SceneObject& obj = scene().CreateObject("Soundtrack Player");
        obj.SetParent(&object(), true);
        auto& source = obj.Add<engine::AudioSource>();
        const float length = clip->duration();
        source.clip = std::move(clip);
        pieceVolume = chosen.volume;
        source.volume = pieceVolume * gain;
        playing = &source;
        source.pitch = 1.0f;
        source.loop = false;
        source.Play();
        DestroyAfter(obj, length);
        SoundHolder::RecordPlayed(SoundKeys::Soundtrack);

        co_await engine::Wait(length);
    }
}
