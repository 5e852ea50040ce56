#include "game/audio/SoundSettings.h"

#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

namespace {
// Without a store (tools, some tests) everything is on, as on a first run.
bool Read(const char* key) { return !GameStore::InUse() || GameStore::ReadInt(key, 1) != 0; }
// Saved at once: a switch the player flipped must not come back after a crash.
void Write(const char* key, bool on) {
    if (!GameStore::InUse()) return;
    GameStore::WriteInt(key, on ? 1 : 0);
    GameStore::Save();
}
}  // namespace

bool SoundSettings::SoundOn() { return Read(PrefKeys::SoundOn); }
bool SoundSettings::MusicOn() { return Read(PrefKeys::MusicOn); }
bool SoundSettings::VibrationOn() { return Read(PrefKeys::VibrationOn); }
void SoundSettings::SetSoundOn(bool on) { Write(PrefKeys::SoundOn, on); }
void SoundSettings::SetMusicOn(bool on) { Write(PrefKeys::MusicOn, on); }
void SoundSettings::SetVibrationOn(bool on) { Write(PrefKeys::VibrationOn, on); }
