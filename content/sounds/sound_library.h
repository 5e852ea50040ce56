#pragma once
// The game's sounds, made in code at start-up: a few options per pack so that repeats
// differ, and the soundtrack pieces. Clips are made once per process and shared.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {

// Every pack key the game plays: "Buy", "Click", "Select", "Slap", "Firework", "NewCar",
// "CoinDing", "Soundtrack".
const std::vector<std::string>& SoundPackKeys();

// The options of one pack (empty for a key that is not one of ours). The first call for a
// key synthesises it; later calls return the same clips.
std::vector<std::shared_ptr<const engine::AudioClip>> SynthesizeSoundPack(std::string_view key);

// The same, made afresh every call (for measuring how long the making takes).
std::vector<std::shared_ptr<const engine::AudioClip>> MakeSoundPack(std::string_view key);

}  // namespace content
