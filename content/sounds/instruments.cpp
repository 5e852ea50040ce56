/*
 * Turns a named instrument and a note into sound. A preset table is built on first use and then
 * shared read-only; InstrumentNamed hands out references into it, and PlayNote renders each voice
 * of such a preset into the caller's buffer. Voices differ in how they take pitch and length from
 * the note, so drums and tuned instruments go through the same path.
 */
#include "content/sounds/instruments.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace content {
namespace {

using engine::synth::Tone;
using engine::synth::Wave;

// A tone preset from its parts (the rest keeps Tone's defaults).
Tone Preset(Wave wave, engine::synth::Adsr env, float gain, float lowPass = 0, float highPass = 0) {
    Tone t;
    t.wave = wave;
    t.env = env;
    t.gain = gain;
    t.lowPass = lowPass;
    t.highPass = highPass;
    return t;
}

// A struck voice: up in `attack` seconds, then dying away.
InstrumentVoice Struck(Tone t, float attack, float pitch, float holdScale, float holdAdd, float holdMax = 1e9f) {
    // Kept in the envelope because PlayNote hands it back to Hit for struck voices.
    t.env.attack = attack;
    return {t, pitch, holdScale, holdAdd, holdMax, true};
}

// Never destroyed: the threads that make the music read it, and at exit they may still be at
// work while the statics go.
const std::vector<InstrumentPreset>& Presets() {
    static const auto* presets = new std::vector<InstrumentPreset>([] {
        Tone flute = Preset(Wave::Triangle, {0.03f, 0.1f, 0.8f, 0.12f}, 0.26f, 3000);
        flute.vibratoHz = 5.0f;
        flute.vibratoCents = 10;
        Tone square = Preset(Wave::Square, {0.006f, 0.12f, 0.45f, 0.08f}, 0.14f, 2200);
        square.pulseWidth = 0.35f;
        Tone pluck = Preset(Wave::Triangle, {0.003f, 0.12f, 0.15f, 0.08f}, 0.10f);
        pluck.detuneCents = 6;
        Tone kick = Preset(Wave::Sine, {}, 0.40f);
        // The kick's voice has pitch 0, so PlayNote leaves this frequency alone whatever note is
        // asked for.
        kick.freq = 150;
        kick.freqEnd = 48;
        kick.sweepTime = 0.07f;
        return std::vector<InstrumentPreset>{
            // A soft bar struck, with a glint two octaves up.
            {"Mallet", {Struck(Preset(Wave::Sine, {}, 0.30f), 0.002f, 1, 1, 0.35f, 0.9f),
                        Struck(Preset(Wave::Sine, {}, 0.06f), 0.002f, 4, 0, 0.06f)}},
            {"Flute", {{flute, 1, 0.9f}}},
            {"SoftSquare", {{square, 1, 0.8f}}},
            {"Pluck", {{pluck, 1, 1}}},
            {"Pad", {{Preset(Wave::Triangle, {0.25f, 0.3f, 0.8f, 0.4f}, 0.045f), 1, 1}}},
            {"Bass", {{Preset(Wave::Triangle, {0.004f, 0.15f, 0.5f, 0.06f}, 0.32f, 700), 1, 0.85f}}},
            {"Kick", {Struck(kick, 0.001f, 0, 0, 0.22f)}},
            {"Snare", {Struck(Preset(Wave::Noise, {}, 0.16f, 2400, 700), 0.001f, 0, 0, 0.13f)}},
            {"Hat", {Struck(Preset(Wave::Noise, {}, 0.07f, 0, 7000), 0.0005f, 0, 0, 0.035f)}},
        };
    }());
    return *presets;
}

}  // namespace

// Names must match exactly, case included. The reference stays valid until the process ends, so
// callers may keep it.
const InstrumentPreset& InstrumentNamed(std::string_view name) {
    for (const InstrumentPreset& p : Presets())
        if (p.name == name) return p;
    throw std::out_of_range("no instrument \"" + std::string(name) + "\"");
}

void PlayNote(const InstrumentPreset& preset, engine::synth::Buffer& out, float at, float hz, float held,
              float velocity, uint64_t seed) {
    for (const InstrumentVoice& v : preset.voices) {
        // Work on a copy: the preset is shared between notes and threads.
        Tone t = v.tone;
        if (v.pitch > 0) t.freq = hz * v.pitch;
        // The first Mallet voice held 0.2 s gets 0.2 + 0.35 = 0.55 s; held 0.8 s, 1.15 is cut to
        // 0.9. With holdScale 0, as in the drums, `held` has no effect.
        const float hold = std::min(v.holdMax, v.holdScale * held + v.holdAdd);
        if (v.struck)
            t.Hit(t.env.attack, hold);
        else
            t.duration = hold;
        // Scaling each voice alike keeps the balance between them at any velocity.
        t.gain *= velocity;
        t.seed = seed;
        engine::synth::Render(t, out, at);
    }
}

}  // namespace content
