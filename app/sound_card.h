#pragma once
// The window's sound card. A window is a player: it hears the game (headless runs stay
// silent). Opening the card (OpenAL looking for a sound server, then a device) takes from a
// few to tens of milliseconds: the desktop opens it on a thread of its own while the window
// opens, and the page, which has no threads, after its first frame (nothing plays before a
// first touch).

namespace app {

// Starts opening the sound card on the desktop; the page opens it in UseSoundCard.
void OpenSoundCard();
// Hands the opened sound card to the game: the desktop waits for the opening (long done
// when the window is open) and calls this before the game starts, so the game never plays
// to another backend first; the page opens it here, after its first frame. Does nothing in
// a run that opened none, or once handed over.
void UseSoundCard();

}  // namespace app
