#pragma once
// The player's switches, kept in the preference store across runs: sound effects, music and
// vibration, all on until the player turns them off. Effects that are off never start; music
// that is off fades out and keeps its place (SoundtrackPlayer); vibration off never pulses.
class SoundSettings {
public:
    static bool SoundOn();
    static bool MusicOn();
    static bool VibrationOn();
    // Stored and saved at once; the next effect (or the music's next frame) follows.
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
    static void SetVibrationOn(bool on);
};
