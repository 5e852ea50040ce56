#pragma once
// The player's two sound switches, kept in the preference store across runs: sound effects
// and music, both on until the player turns them off. Effects that are off never start;
// music that is off fades out and keeps its place (SoundtrackPlayer).
class SoundSettings {
public:
    static bool SoundOn();
    static bool MusicOn();
    // Stored and saved at once; the next effect (or the music's next frame) follows.
    static void SetSoundOn(bool on);
    static void SetMusicOn(bool on);
};
