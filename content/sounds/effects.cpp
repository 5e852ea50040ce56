// Effects are made at 44.1 kHz and peak a few dB under full scale.
#include "content/sounds/effects.h"

#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "game/audio/SoundKeys.h"

namespace content {
namespace {
using namespace engine::synth;
using Clip = ClipPtr;

constexpr int kFxRate = 44100;
constexpr float kFxPeak = 0.630957f;      // -4 dBFS
constexpr float kSoftFxPeak = 0.501187f;  // -6 dBFS

// Every effect ends the same way: brought to its peak, its silent tail cut, named after its
// pack and option ("Buy 1").
Clip Finished(Buffer& b, float peak, std::string_view key, int option) {
    b.NormalizePeak(peak);
    b.TrimSilence();
    return b.ToClip(std::string(key) + " " + std::to_string(option + 1));
}

// A struck metal or glass voice: a few sine partials, each dying faster than the last.
void Bell(Buffer& b, float at, float f0, float gain, float length, const float (&ratios)[4],
          const float (&gains)[4]) {
    for (int k = 0; k < 4; ++k) {
        Tone t;
        t.freq = f0 * ratios[k];
        t.Hit(0.001f, length / float(1 + k));
        t.gain = gain * gains[k];
        Render(t, b, at);
    }
}

// Coin "ka-ching": a metallic scrape, then two bell strikes and a few coins settling.
Clip Buy(int v) {
    Rng rng(100 + v);
    Buffer b(kFxRate, 0.85f);
    Tone ka;
    ka.wave = Wave::Noise;
    ka.seed = 11 + v;
    ka.Hit(0.001f, 0.035f);
    ka.lowPass = 3200.0f + 300.0f * v;
    ka.resonance = 2.0f;
    ka.highPass = 1500;
    ka.gain = 0.5f;
    Render(ka, b, 0);
    const float base[] = {1318.5f, 1396.9f, 1568.0f};  // E6, F6, G6
    const float ratios[4] = {1.0f, 2.0f, 2.76f, 4.07f};
    const float gains[4] = {1.0f, 0.45f, 0.3f, 0.15f};
    Bell(b, 0.05f, base[v], 0.6f, 0.6f, ratios, gains);
    Bell(b, 0.13f, base[v] * 1.26f, 0.45f, 0.55f, ratios, gains);  // a major third up
    for (int i = 0; i < 4; ++i) {
        Tone jingle;
        jingle.freq = rng.Uniform(3200, 5600);
        jingle.Hit(0.001f, 0.05f);
        jingle.gain = rng.Uniform(0.08f, 0.16f);
        Render(jingle, b, rng.Uniform(0.18f, 0.45f));
    }
    return Finished(b, kFxPeak, SoundKeys::Buy, v);
}

// A soft wooden tick: a short knock through a narrow resonance, as a wood block rings. It
// plays at every tap, so its options differ a little in pitch and length and a long run of
// taps never repeats one tick exactly.
Clip Click(int v) {
    Buffer b(kFxRate, 0.09f);
    const float wood[] = {1050.0f, 1250.0f, 1450.0f, 1150.0f, 1350.0f};
    const float ring[] = {0.035f, 0.03f, 0.028f, 0.04f, 0.032f};
    Tone knock;
    knock.wave = Wave::Noise;
    knock.seed = 21 + v;
    knock.Hit(0.0005f, 0.012f);
    knock.lowPass = wood[v];
    knock.resonance = 6.0f;
    knock.gain = 0.8f;
    Render(knock, b, 0);
    Tone body;
    body.freq = wood[v] * 0.55f;
    body.freqEnd = wood[v] * 0.45f;
    body.Hit(0.0008f, ring[v]);
    body.gain = 0.7f;
    Render(body, b, 0);
    return Finished(b, kSoftFxPeak, SoundKeys::Click, v);
}

// A pop: a quick upward blip with a hint of its octave. It plays at every pick-up and every
// drop, often many times in a row, so it is rounder and quieter than the other effects: sine
// voices only, a softened start, and its peak under theirs.
constexpr float kPopPeak = 0.398107f;  // -8 dBFS

Clip Select(int v) {
    Buffer b(kFxRate, 0.14f);
    const float from[] = {280.0f, 320.0f, 250.0f};
    const float to[] = {720.0f, 780.0f, 640.0f};
    Tone pop;
    pop.freq = from[v];
    pop.freqEnd = to[v];
    pop.sweepTime = 0.04f;
    pop.duration = 0.02f;
    pop.env = {0.004f, 0.03f, 0.3f, 0.07f};
    Render(pop, b, 0);
    Tone shine = pop;
    shine.freq *= 2;
    shine.freqEnd *= 2;
    shine.gain = 0.12f;
    Render(shine, b, 0);
    return Finished(b, kPopPeak, SoundKeys::Select, v);
}

// A slap: a bright burst of noise over a low thump.
Clip Slap(int v) {
    Buffer b(kFxRate, 0.22f);
    Tone crack;
    crack.wave = Wave::Noise;
    crack.seed = 41 + v;
    crack.Hit(0.0008f, 0.06f + 0.01f * v);
    crack.lowPass = 2200.0f + 400.0f * v;
    crack.resonance = 0.9f;
    crack.highPass = 500;
    crack.gain = 0.9f;
    Render(crack, b, 0);
    Tone thump;
    thump.freq = 190.0f - 15.0f * v;
    thump.freqEnd = 85;
    thump.sweepTime = 0.06f;
    thump.Hit(0.001f, 0.09f);
    thump.gain = 0.6f;
    Render(thump, b, 0);
    return Finished(b, kFxPeak, SoundKeys::Slap, v);
}

// A firework: a soft burst, then sparkles and crackles thinning out over two seconds; no
// noise above the crackles' band, which would hiss.
Clip Firework(int v) {
    Rng rng(500 + v);
    Buffer b(kFxRate, 2.7f);
    Tone boom;
    boom.wave = Wave::Noise;
    boom.seed = 51 + v;
    boom.Hit(0.004f, 0.45f);
    boom.lowPass = 700;
    boom.gain = 0.9f;
    Render(boom, b, 0);
    Tone thud;
    thud.freq = 110;
    thud.freqEnd = 45;
    thud.Hit(0.002f, 0.3f);
    thud.sweepTime = 0.25f;
    thud.gain = 0.5f;
    Render(thud, b, 0);
    // Crackles: tiny clicks, dense at first.
    for (int i = 0; i < 140; ++i) {
        float u = rng.Uniform(0, 1);
        float at = 0.15f + 2.0f * u * u;  // more of them early
        Tone c;
        c.wave = Wave::Noise;
        c.seed = 1000 + uint64_t(i) + 200 * uint64_t(v);
        c.Hit(0.0003f, rng.Uniform(0.003f, 0.009f));
        // Crackles in the band of a real one; the air above it only hisses.
        c.highPass = 900;
        c.lowPass = 3800;
        c.gain = rng.Uniform(0.25f, 0.7f) * (1.0f - 0.35f * u);
        Render(c, b, at);
    }
    // Sparkles: high glints.
    for (int i = 0; i < 28; ++i) {
        float at = rng.Uniform(0.08f, 1.9f);
        Tone s;
        s.freq = rng.Uniform(2400, 4600);
        s.Hit(0.002f, rng.Uniform(0.04f, 0.12f));
        s.gain = rng.Uniform(0.06f, 0.16f);
        Render(s, b, at);
    }
    Reverb(b, 0.6f, 0.5f, 0.25f);
    b.FadeOut(0.25f);
    return Finished(b, kFxPeak, SoundKeys::Firework, v);
}

// One brass note of the fanfares: two detuned saws through a warm filter, with vibrato
// on the held ones.
void Brass(Buffer& b, float at, int midi, float held, float gain) {
    Tone t;
    t.wave = Wave::Saw;
    t.freq = MidiToHz(float(midi));
    t.detuneCents = 7;
    t.duration = held;
    t.env = {0.012f, 0.08f, 0.7f, 0.12f};
    t.lowPass = 2600;
    t.resonance = 1.1f;
    t.vibratoHz = 5.5f;
    t.vibratoCents = held > 0.2f ? 12.0f : 0.0f;
    t.gain = gain;
    Render(t, b, at);
}

constexpr float kGlintRatios[4] = {1.0f, 2.0f, 3.0f, 4.2f};
constexpr float kGlintGains[4] = {1.0f, 0.3f, 0.15f, 0.08f};

// A little fanfare: three quick brass notes up to a held chord, with a glint on top. It
// has to be over within the second its sound object lives.
Clip NewCar(int v) {
    Buffer b(kFxRate, 0.98f);
    const int roots[] = {60, 62, 65};  // C, D, F major
    int r = roots[v];
    Brass(b, 0.00f, r - 5, 0.07f, 0.5f);  // the fifth below the root
    Brass(b, 0.09f, r, 0.07f, 0.5f);
    Brass(b, 0.18f, r + 4, 0.07f, 0.5f);
    Brass(b, 0.27f, r + 7, 0.5f, 0.55f);
    Brass(b, 0.27f, r + 4, 0.5f, 0.3f);
    Brass(b, 0.27f, r, 0.5f, 0.3f);
    Bell(b, 0.28f, MidiToHz(float(r + 24 + 7)), 0.18f, 0.5f, kGlintRatios, kGlintGains);
    Reverb(b, 0.5f, 0.5f, 0.18f);
    b.FadeOut(0.12f);
    return Finished(b, kFxPeak, SoundKeys::NewCar, v);
}

// The bigger fanfare of a completed shelf: a triplet call, a climb through the chord, then
// the full chord held under a run of bells; about two seconds.
Clip ShelfComplete(int v) {
    Buffer b(kFxRate, 2.3f);
    const int roots[] = {60, 62, 58};  // C, D, B flat major
    const int r = roots[v];
    for (int i = 0; i < 3; ++i) Brass(b, 0.09f * float(i), r, 0.06f, 0.45f);
    Brass(b, 0.30f, r + 4, 0.14f, 0.5f);
    Brass(b, 0.48f, r + 7, 0.14f, 0.5f);
    for (int note : {r + 12, r + 7, r + 4, r}) Brass(b, 0.68f, note, 1.0f, note == r + 12 ? 0.5f : 0.3f);
    Brass(b, 0.68f, r - 12, 1.0f, 0.25f);  // the root an octave down, under it all
    for (int i = 0; i < 4; ++i)
        Bell(b, 0.70f + 0.12f * float(i), MidiToHz(float(r + 24 + (i % 2 ? 7 : 4) + 12 * (i / 2))), 0.12f, 0.6f,
             kGlintRatios, kGlintGains);
    Reverb(b, 0.6f, 0.5f, 0.22f);
    b.FadeOut(0.3f);
    return Finished(b, kFxPeak, SoundKeys::ShelfComplete, v);
}

// A new location's welcome: a horn call up a fourth and a fifth, answered by a bright held
// chord and a soft bell; softer than a shelf's, about a second and a half.
Clip NewLocation(int v) {
    Buffer b(kFxRate, 1.7f);
    const int roots[] = {62, 64, 60};  // D, E, C major
    const int r = roots[v];
    Brass(b, 0.00f, r - 5, 0.16f, 0.45f);
    Brass(b, 0.20f, r, 0.10f, 0.42f);
    Brass(b, 0.34f, r + 7, 0.7f, 0.5f);
    Brass(b, 0.34f, r + 4, 0.7f, 0.3f);
    Brass(b, 0.34f, r, 0.7f, 0.3f);
    Bell(b, 0.36f, MidiToHz(float(r + 24)), 0.16f, 0.8f, kGlintRatios, kGlintGains);
    Bell(b, 0.56f, MidiToHz(float(r + 24 + 7)), 0.12f, 0.7f, kGlintRatios, kGlintGains);
    Reverb(b, 0.6f, 0.5f, 0.22f);
    b.FadeOut(0.25f);
    return Finished(b, kFxPeak, SoundKeys::NewLocation, v);
}

// A bright ding: a clean high bell.
Clip CoinDing(int v) {
    Buffer b(kFxRate, 0.5f);
    const float base[] = {1975.5f, 2093.0f, 2349.3f};  // B6, C7, D7
    const float ratios[4] = {1.0f, 2.0f, 3.01f, 4.2f};
    const float gains[4] = {1.0f, 0.3f, 0.15f, 0.06f};
    Bell(b, 0, base[v], 1.0f, 0.42f, ratios, gains);
    return Finished(b, kFxPeak, SoundKeys::CoinDing, v);
}

// A merge: the pop of the drop rising into a bright two-note sparkle, a new level shining.
Clip Merge(int v) {
    Buffer b(kFxRate, 0.6f);
    const int roots[] = {72, 74, 76};  // C5, D5, E5
    Tone rise;
    rise.wave = Wave::Triangle;
    rise.freq = MidiToHz(float(roots[v] - 12));
    rise.freqEnd = MidiToHz(float(roots[v]));
    rise.sweepTime = 0.08f;
    rise.duration = 0.06f;
    rise.env = {0.004f, 0.05f, 0.4f, 0.06f};
    rise.gain = 0.5f;
    Render(rise, b, 0);
    const float ratios[4] = {1.0f, 2.0f, 3.0f, 4.1f};
    const float gains[4] = {1.0f, 0.35f, 0.12f, 0.05f};
    Bell(b, 0.07f, MidiToHz(float(roots[v])), 0.55f, 0.4f, ratios, gains);
    Bell(b, 0.14f, MidiToHz(float(roots[v] + 7)), 0.5f, 0.45f, ratios, gains);  // the fifth up
    return Finished(b, kFxPeak, SoundKeys::Merge, v);
}

// A full car: a warm chime up the major chord to its octave, as a charger says "done".
Clip CarFull(int v) {
    Buffer b(kFxRate, 0.95f);
    const int roots[] = {67, 69, 65};  // G4, A4, F4
    const float ratios[4] = {1.0f, 2.0f, 2.98f, 4.0f};
    const float gains[4] = {1.0f, 0.4f, 0.18f, 0.06f};
    const int steps[] = {0, 4, 7, 12};
    for (int i = 0; i < 4; ++i)
        Bell(b, 0.08f * float(i), MidiToHz(float(roots[v] + 12 + steps[i])), i == 3 ? 0.6f : 0.45f, 0.6f, ratios, gains);
    Reverb(b, 0.35f, 0.4f, 0.15f);
    b.FadeOut(0.1f);
    return Finished(b, kFxPeak, SoundKeys::CarFull, v);
}

// An upgrade: a quick rising sweep that lands on a ring, something growing stronger.
Clip Upgrade(int v) {
    Buffer b(kFxRate, 0.6f);
    const float from[] = {330.0f, 370.0f, 294.0f};
    Tone sweep;
    sweep.wave = Wave::Square;
    sweep.freq = from[v];
    sweep.freqEnd = from[v] * 3;
    sweep.sweepTime = 0.16f;
    sweep.duration = 0.16f;
    sweep.env = {0.01f, 0.05f, 0.6f, 0.06f};
    sweep.lowPass = 2400;
    sweep.gain = 0.35f;
    Render(sweep, b, 0);
    const float ratios[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    const float gains[4] = {1.0f, 0.3f, 0.12f, 0.05f};
    Bell(b, 0.17f, from[v] * 4, 0.6f, 0.4f, ratios, gains);
    return Finished(b, kFxPeak, SoundKeys::Upgrade, v);
}

// A line unlocked: the padlock's clack, then a bright chime a fourth up.
Clip Unlock(int v) {
    Buffer b(kFxRate, 0.75f);
    Tone clack;
    clack.wave = Wave::Noise;
    clack.seed = 61 + v;
    clack.Hit(0.0005f, 0.02f);
    clack.lowPass = 1800.0f + 200.0f * v;
    clack.resonance = 3.0f;
    clack.gain = 0.7f;
    Render(clack, b, 0);
    Render(clack, b, 0.05f);  // the shackle springs open
    const int roots[] = {76, 77, 79};  // E5, F5, G5
    const float ratios[4] = {1.0f, 2.0f, 2.76f, 4.07f};
    const float gains[4] = {1.0f, 0.4f, 0.2f, 0.08f};
    Bell(b, 0.1f, MidiToHz(float(roots[v])), 0.5f, 0.5f, ratios, gains);
    Bell(b, 0.2f, MidiToHz(float(roots[v] + 5)), 0.55f, 0.55f, ratios, gains);
    return Finished(b, kFxPeak, SoundKeys::Unlock, v);
}

// A soft "no": two low, round notes stepping down, as a press that cannot act shrugs. Quiet
// like the pop: it may answer many presses in a row.
Clip No(int v) {
    Buffer b(kFxRate, 0.32f);
    const float first[] = {330.0f, 311.0f, 349.0f};
    for (int i = 0; i < 2; ++i) {
        Tone t;
        t.wave = Wave::Triangle;
        t.freq = first[v] * (i == 0 ? 1.0f : 0.84f);
        t.duration = 0.07f;
        t.env = {0.006f, 0.05f, 0.5f, 0.06f};
        t.lowPass = 1200;
        t.gain = 0.6f;
        Render(t, b, 0.11f * float(i));
    }
    return Finished(b, kPopPeak, SoundKeys::No, v);
}

// Every effect the game plays, by pack key, in the order they are made at start: first what a
// first touch can play (taps, buying, picking up, coins), the rest after the music. A new
// effect is its function above and one line here.
struct EffectEntry {
    const char* key;
    Clip (*make)(int option);
    bool firstTouch;
    size_t options = kEffectOptions;
};
constexpr EffectEntry kEffects[] = {
    {SoundKeys::Click, Click, true, kClickOptions}, {SoundKeys::Select, Select, true},
    {SoundKeys::Buy, Buy, true},                    {SoundKeys::No, No, true},
    {SoundKeys::Slap, Slap, true},                  {SoundKeys::CoinDing, CoinDing, true},
    {SoundKeys::Merge, Merge, true},                {SoundKeys::CarFull, CarFull, false},
    {SoundKeys::Upgrade, Upgrade, false},           {SoundKeys::Unlock, Unlock, false},
    {SoundKeys::NewCar, NewCar, false},             {SoundKeys::Firework, Firework, false},
    {SoundKeys::ShelfComplete, ShelfComplete, false}, {SoundKeys::NewLocation, NewLocation, false},
};

}  // namespace

std::vector<std::string> EffectKeys(bool firstTouch) {
    std::vector<std::string> keys;
    for (const EffectEntry& e : kEffects)
        if (e.firstTouch == firstTouch) keys.emplace_back(e.key);
    return keys;
}

size_t EffectOptions(std::string_view key) {
    for (const EffectEntry& e : kEffects)
        if (key == e.key) return e.options;
    return 0;
}

std::unique_ptr<ClipRecipe> EffectRecipe(std::string_view key, size_t option) {
    for (const EffectEntry& e : kEffects)
        if (key == e.key && option < e.options) return OneStep([make = e.make, option] { return make(int(option)); });
    return nullptr;
}

}  // namespace content
