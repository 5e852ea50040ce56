#pragma once
// The soundtrack's instruments, as data: each is one or more voices, a tone preset played
// at the note's pitch (or its own, for drums) and held for as long as the note asks.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace content {

struct InstrumentVoice {
    engine::synth::Tone tone;  // wave, envelope, filters; gain at full velocity
    float pitch = 1;           // times the note's frequency; 0: the tone's own
    // How long it sounds for a note held `held` seconds: holdScale * held + holdAdd, at
    // most holdMax. A struck voice dies away over that time (after `tone.env.attack`);
    // any other is held for it and then released.
    float holdScale = 1, holdAdd = 0, holdMax = 1e9f;
    bool struck = false;
};

struct InstrumentPreset {
    std::string_view name;
    std::vector<InstrumentVoice> voices;
};

// Every instrument: "Mallet", "Flute", "SoftSquare" (leads), "Pluck", "Pad", "Bass" (the
// bed), "Kick", "Snare", "Hat" (the beat). Throws std::out_of_range for another name.
const InstrumentPreset& InstrumentNamed(std::string_view name);

// Plays one note of `preset` into `out`; `seed` varies the noise of noisy voices.
void PlayNote(const InstrumentPreset& preset, engine::synth::Buffer& out, float at, float hz, float held,
              float velocity, uint64_t seed = 1);

}  // namespace content
