// How each of the game's sounds is made. Effects are short and bright at 44.1 kHz and
// peak a few dB under full scale; the soundtrack pieces are made at 22.05 kHz (plenty for
// soft music, and half the work at start-up) and sit well under the effects.
#include "content/sounds/sound_library.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "engine/audio/synth.h"

namespace content {
namespace {
using namespace engine::synth;
using Clip = ClipPtr;

constexpr int kFxRate = 44100;
constexpr int kMusicRate = 22050;
constexpr float kFxPeak = 0.630957f;      // -4 dBFS
constexpr float kSoftFxPeak = 0.501187f;  // -6 dBFS
constexpr float kMusicPeak = 0.251189f;   // -12 dBFS

std::string OptionName(std::string_view key, int i) { return std::string(key) + " " + std::to_string(i + 1); }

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

// ---- Effects ----------------------------------------------------------------------------------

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
    b.NormalizePeak(kFxPeak);
    b.TrimSilence();
    return b.ToClip(OptionName("Buy", v));
}

// A soft wooden tick: a short knock through a narrow resonance, as a wood block rings.
Clip Click(int v) {
    Buffer b(kFxRate, 0.09f);
    const float wood[] = {1050.0f, 1250.0f, 1450.0f};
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
    body.Hit(0.0008f, 0.035f);
    body.gain = 0.7f;
    Render(body, b, 0);
    b.NormalizePeak(kSoftFxPeak);
    b.TrimSilence();
    return b.ToClip(OptionName("Click", v));
}

// A pop: a quick upward blip with a hint of its octave.
Clip Select(int v) {
    Buffer b(kFxRate, 0.14f);
    const float from[] = {280.0f, 320.0f, 250.0f};
    const float to[] = {820.0f, 900.0f, 700.0f};
    Tone pop;
    pop.freq = from[v];
    pop.freqEnd = to[v];
    pop.sweepTime = 0.035f;
    pop.duration = 0.02f;
    pop.env = {0.002f, 0.03f, 0.3f, 0.07f};
    Render(pop, b, 0);
    Tone shine = pop;
    shine.wave = Wave::Triangle;
    shine.freq *= 2;
    shine.freqEnd *= 2;
    shine.gain = 0.2f;
    Render(shine, b, 0);
    b.NormalizePeak(kFxPeak);
    b.TrimSilence();
    return b.ToClip(OptionName("Select", v));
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
    b.NormalizePeak(kFxPeak);
    b.TrimSilence();
    return b.ToClip(OptionName("Slap", v));
}

// A firework: a soft burst, then sparkles and crackles thinning out over two seconds.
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
        c.highPass = 1800;
        c.gain = rng.Uniform(0.25f, 0.7f) * (1.0f - 0.35f * u);
        Render(c, b, at);
    }
    // Sparkles: high glints.
    for (int i = 0; i < 28; ++i) {
        float at = rng.Uniform(0.08f, 1.9f);
        Tone s;
        s.freq = rng.Uniform(2600, 6800);
        s.Hit(0.002f, rng.Uniform(0.04f, 0.12f));
        s.gain = rng.Uniform(0.06f, 0.16f);
        Render(s, b, at);
    }
    Reverb(b, 0.6f, 0.5f, 0.25f);
    b.FadeOut(0.25f);
    b.NormalizePeak(kFxPeak);
    b.TrimSilence();
    return b.ToClip(OptionName("Firework", v));
}

// A little fanfare: three quick brass notes up to a held chord, with a glint on top. It
// has to be over within the second its sound object lives.
Clip NewCar(int v) {
    Buffer b(kFxRate, 0.98f);
    const int roots[] = {60, 62, 65};  // C, D, F major
    int r = roots[v];
    auto brass = [&](float at, int midi, float held, float gain) {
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
    };
    brass(0.00f, r - 5, 0.07f, 0.5f);  // the fifth below the root
    brass(0.09f, r, 0.07f, 0.5f);
    brass(0.18f, r + 4, 0.07f, 0.5f);
    brass(0.27f, r + 7, 0.5f, 0.55f);
    brass(0.27f, r + 4, 0.5f, 0.3f);
    brass(0.27f, r, 0.5f, 0.3f);
    const float ratios[4] = {1.0f, 2.0f, 3.0f, 4.2f};
    const float gains[4] = {1.0f, 0.3f, 0.15f, 0.08f};
    Bell(b, 0.28f, MidiToHz(float(r + 24 + 7)), 0.18f, 0.5f, ratios, gains);
    Reverb(b, 0.5f, 0.5f, 0.18f);
    b.FadeOut(0.12f);
    b.NormalizePeak(kFxPeak);
    b.TrimSilence();
    return b.ToClip(OptionName("NewCar", v));
}

// A bright ding: a clean high bell.
Clip CoinDing(int v) {
    Buffer b(kFxRate, 0.5f);
    const float base[] = {1975.5f, 2093.0f, 2349.3f};  // B6, C7, D7
    const float ratios[4] = {1.0f, 2.0f, 3.01f, 4.2f};
    const float gains[4] = {1.0f, 0.3f, 0.15f, 0.06f};
    Bell(b, 0, base[v], 1.0f, 0.42f, ratios, gains);
    b.NormalizePeak(kFxPeak);
    b.TrimSilence();
    return b.ToClip(OptionName("CoinDing", v));
}

// ---- Soundtrack ------------------------------------------------------------------------------------

struct Chord {
    int root;  // pitch class, C = 0
    bool minor;
};

Chord ParseChord(std::string_view name) {
    std::string n(name.substr(0, name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1));
    int pc = (NoteNumber(n + "4") - 60 + 12) % 12;
    return {pc, name.back() == 'm'};
}

// The chord tones nearest above `low`, so chords move smoothly instead of jumping.
std::vector<int> Voicing(Chord c, int low) {
    std::vector<int> out;
    for (int iv : {0, c.minor ? 3 : 4, 7}) {
        int pc = (c.root + iv) % 12;
        int m = low + ((pc - low) % 12 + 12) % 12;
        out.push_back(m);
    }
    return out;
}

struct Piece {
    const char* name;
    float bpm;
    std::vector<const char*> chords;  // one per bar
    const char* melody;               // eighth notes
    Instrument lead;
    int bassLow, chordLow;
};

// Instruments, each a small recipe of tones.
void Mallet(Buffer& b, float at, float hz, float held, float vel) {
    Tone t;
    t.freq = hz;
    t.Hit(0.002f, std::min(0.9f, 0.35f + held));
    t.gain = 0.30f * vel;
    Render(t, b, at);
    Tone over = t;
    over.freq = hz * 4.0f;
    over.Hit(0.002f, 0.06f);
    over.gain = 0.06f * vel;
    Render(over, b, at);
}

void Flute(Buffer& b, float at, float hz, float held, float vel) {
    Tone t;
    t.wave = Wave::Triangle;
    t.freq = hz;
    t.duration = held * 0.9f;
    t.env = {0.03f, 0.1f, 0.8f, 0.12f};
    t.vibratoHz = 5.0f;
    t.vibratoCents = 10;
    t.lowPass = 3000;
    t.gain = 0.26f * vel;
    Render(t, b, at);
}

void SoftSquare(Buffer& b, float at, float hz, float held, float vel) {
    Tone t;
    t.wave = Wave::Square;
    t.pulseWidth = 0.35f;
    t.freq = hz;
    t.duration = held * 0.8f;
    t.env = {0.006f, 0.12f, 0.45f, 0.08f};
    t.lowPass = 2200;
    t.gain = 0.14f * vel;
    Render(t, b, at);
}

void Pluck(Buffer& b, float at, float hz, float held, float vel) {
    Tone t;
    t.wave = Wave::Triangle;
    t.freq = hz;
    t.duration = held;
    t.env = {0.003f, 0.12f, 0.15f, 0.08f};
    t.detuneCents = 6;
    t.gain = 0.10f * vel;
    Render(t, b, at);
}

void Pad(Buffer& b, float at, float hz, float held, float vel) {
    Tone t;
    t.wave = Wave::Triangle;
    t.freq = hz;
    t.duration = held;
    t.env = {0.25f, 0.3f, 0.8f, 0.4f};
    t.gain = 0.045f * vel;
    Render(t, b, at);
}

void Bass(Buffer& b, float at, float hz, float held, float vel) {
    Tone t;
    t.wave = Wave::Triangle;
    t.freq = hz;
    t.duration = held * 0.85f;
    t.env = {0.004f, 0.15f, 0.5f, 0.06f};
    t.lowPass = 700;
    t.gain = 0.32f * vel;
    Render(t, b, at);
}

void Kick(Buffer& b, float at, float vel) {
    Tone t;
    t.freq = 150;
    t.freqEnd = 48;
    t.sweepTime = 0.07f;
    t.Hit(0.001f, 0.22f);
    t.gain = 0.40f * vel;
    Render(t, b, at);
}

void Snare(Buffer& b, float at, float vel, uint64_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.seed = seed;
    t.Hit(0.001f, 0.13f);
    t.lowPass = 2400;
    t.highPass = 700;
    t.gain = 0.16f * vel;
    Render(t, b, at);
}

void Hat(Buffer& b, float at, float vel, uint64_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.seed = seed;
    t.Hit(0.0005f, 0.035f);
    t.highPass = 7000;
    t.gain = 0.07f * vel;
    Render(t, b, at);
}

// One bar of accompaniment for a chord, with room for its tail, made in four steps (each
// a slice of a frame where there are no threads): a warm bed with off-beat plucks, the
// bass, the beat, and the room.
Buffer BarBuffer(float beat, float tail) { return Buffer(kMusicRate, 4 * beat + tail); }

void BarBed(Buffer& b, const Piece& p, Chord c, bool last, float beat) {
    // A warm bed, then off-beat plucks that give the bounce.
    std::vector<int> tones = Voicing(c, p.chordLow);
    for (int m : tones) Pad(b, 0, MidiToHz(float(m)), last ? 4 * beat : 4 * beat - 0.05f, 1);
    if (!last) {
        for (int e = 1; e < 8; e += 2)
            for (int m : tones) Pluck(b, e * 0.5f * beat, MidiToHz(float(m + 12)), 0.2f * beat, 1);
    } else {
        for (int m : tones) Pluck(b, 0, MidiToHz(float(m + 12)), 2 * beat, 1);
    }
}

void BarBass(Buffer& b, const Piece& p, Chord c, bool last, float beat) {
    // Root, a push on the "and", the fifth, the octave.
    int root = p.bassLow + ((c.root - p.bassLow) % 12 + 12) % 12;
    if (!last) {
        Bass(b, 0, MidiToHz(float(root)), 1.5f * beat, 1);
        Bass(b, 1.5f * beat, MidiToHz(float(root)), 0.5f * beat, 0.7f);
        Bass(b, 2 * beat, MidiToHz(float(root + 7)), beat, 0.9f);
        Bass(b, 3 * beat, MidiToHz(float(root + 12)), beat, 0.8f);
    } else {
        Bass(b, 0, MidiToHz(float(root)), 3 * beat, 1);
    }
}

void BarBeat(Buffer& b, bool last, float beat) {
    // A soft beat: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
    if (!last) {
        for (int k = 0; k < 4; ++k) {
            if (k % 2 == 0) Kick(b, k * beat, 1);
            else Snare(b, k * beat, 1, uint64_t(k));
        }
        for (int e = 0; e < 8; ++e) Hat(b, e * 0.5f * beat, e % 2 ? 1.0f : 0.5f, uint64_t(100 + e));
    } else {
        Kick(b, 0, 1);
    }
}

void BarRoom(Buffer& b) { Reverb(b, 0.6f, 0.5f, 0.18f); }

// Bars laid down and notes of the tune per step: each about a millisecond of work here,
// a few on a cheap phone's browser.
constexpr size_t kBarsPerStep = 4;
constexpr size_t kNotesPerStep = 12;

// A piece, made in steps of about a millisecond each. Bars with the same chord sound the
// same, so each is made once and laid down wherever it comes; the tune goes on top with
// a light echo in place of the room.
std::unique_ptr<ClipRecipe> PieceRecipe(Piece piece) {
    struct Work {
        Piece p;
        float beat = 0, barLength = 0, tail = 1.5f;  // the tail: the last chord ringing out
        std::vector<std::pair<std::string, bool>> order;  // each bar's chord, and whether it ends the piece
        std::map<std::pair<std::string, bool>, Buffer> made;
        std::optional<Buffer> out, lead;
        std::vector<Note> notes;
    };
    auto w = std::make_shared<Work>();
    w->p = std::move(piece);
    w->beat = 60.0f / w->p.bpm;
    w->barLength = 4 * w->beat;
    const int bars = int(w->p.chords.size());
    for (int bar = 0; bar < bars; ++bar) w->order.emplace_back(w->p.chords[size_t(bar)], bar == bars - 1);

    w->notes = ParseNotes(w->p.melody);

    // Buffers are made by the steps that fill them: setting up a recipe costs nothing.
    auto recipe = std::make_unique<StepRecipe>();
    std::set<std::pair<std::string, bool>> planned;
    for (const auto& id : w->order) {
        if (!planned.insert(id).second) continue;
        const Chord c = ParseChord(id.first);
        const bool last = id.second;
        recipe->Add([w, id, c, last] {
            Buffer& b = w->made.emplace(id, BarBuffer(w->beat, w->tail)).first->second;
            BarBed(b, w->p, c, last, w->beat);
        });
        recipe->Add([w, id, c, last] { BarBass(w->made.at(id), w->p, c, last, w->beat); });
        recipe->Add([w, id, last] { BarBeat(w->made.at(id), last, w->beat); });
        recipe->Add([w, id] { BarRoom(w->made.at(id)); });
    }
    // The bars laid down in order, a few at a time; the tune's own buffer comes next.
    recipe->Add([w] { w->out.emplace(kMusicRate, float(w->order.size()) * w->barLength + w->tail); });
    for (size_t from = 0; from < w->order.size(); from += kBarsPerStep) {
        recipe->Add([w, from] {
            for (size_t bar = from; bar < std::min(w->order.size(), from + kBarsPerStep); ++bar)
                w->out->Mix(w->made.at(w->order[bar]), float(bar) * w->barLength);
        });
    }
    recipe->Add([w] {
        w->made.clear();
        w->lead.emplace(kMusicRate, w->out->seconds());
    });
    const size_t noteCount = w->notes.size();
    for (size_t from = 0; from < noteCount; from += kNotesPerStep) {
        recipe->Add([w, from] {
            const size_t to = std::min(w->notes.size(), from + kNotesPerStep);
            std::vector<Note> some(w->notes.begin() + std::ptrdiff_t(from), w->notes.begin() + std::ptrdiff_t(to));
            Sequence(*w->lead, w->p.bpm, some, w->p.lead);
        });
    }
    recipe->Add([w] { Echo(*w->lead, 0.75f * w->beat, 0.3f, 0.25f); });
    recipe->Add([w] {
        Buffer& b = *w->out;
        b.Mix(*w->lead, 0);
        w->lead.reset();
        b.FadeIn(0.02f);
        b.TrimSilence(1e-3f, 0.05f);
        b.FadeOut(0.6f);
        b.NormalizePeak(kMusicPeak);
    });
    recipe->Finish([w] {
        ClipPtr clip = w->out->ToClip(w->p.name);
        w->out.reset();
        return clip;
    });
    return recipe;
}

std::vector<Piece> Pieces() {
    return {
        {"Soundtrack 1 Sunny Laps", 112,
         {"C", "G", "Am", "F", "C", "G", "Am", "F", "F", "G", "Em", "Am", "F", "G", "C", "C"},
         "E5:2 G5:2 E5:1 D5:1 C5:2 | D5:2 G4:2 B4:2 D5:2 | C5:2 E5:2 A5:3 G5:1 | F5:2 E5:2 C5:4 |"
         "E5:2 G5:2 C6:3 B5:1 | A5:2 G5:2 D5:4 | E5:1 F5:1 E5:1 D5:1 C5:2 E5:2 | D5:2 C5:2 C5:4 |"
         "A5:2 A5:1 G5:1 F5:2 A5:2 | G5:2 D5:2 B4:2 D5:2 | E5:2 G5:2 B5:2 G5:2 | A5:4 E5:4 |"
         "F5:2 A5:2 C6:2 A5:2 | G5:2 B5:2 D6:2 B5:2 | C6:3 G5:1 E5:2 G5:2 | C6:6 -:2",
         Mallet, 36, 55},
        {"Soundtrack 2 Easy Breeze", 100,
         {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C", "Bb", "C", "Am", "Dm", "Gm", "C", "F", "F"},
         "A4:2 C5:2 F5:3 E5:1 | D5:2 F5:2 A5:4 | G5:2 F5:2 D5:2 Bb4:2 | C5:2 E5:2 G5:4 |"
         "A5:2 G5:1 F5:1 C5:2 F5:2 | A5:2 F5:2 D5:4 | Bb4:2 D5:2 F5:2 D5:2 | E5:2 G5:2 C5:4 |"
         "D5:2 F5:2 Bb5:3 A5:1 | G5:2 E5:2 C5:4 | C5:2 E5:2 A5:3 G5:1 | F5:2 E5:2 D5:4 |"
         "Bb4:2 D5:2 G5:3 F5:1 | E5:2 G5:2 C6:2 Bb5:2 | A5:3 G5:1 F5:2 C5:2 | F5:6 -:2",
         Flute, 38, 53},
        {"Soundtrack 3 Power Up", 124,
         {"G", "Em", "C", "D", "G", "Em", "C", "D", "C", "D", "Bm", "Em", "C", "D", "G", "G"},
         "G5:1 B5:1 D6:2 B5:1 G5:1 D5:2 | E5:1 G5:1 B5:2 G5:1 E5:1 B4:2 | C5:1 E5:1 G5:2 A5:1 G5:1 E5:2 |"
         "F#5:2 A5:2 D5:4 | B5:1 A5:1 G5:2 D5:1 G5:1 B5:2 | G5:1 E5:1 B4:2 E5:1 G5:1 B5:2 |"
         "C6:2 B5:1 A5:1 G5:2 E5:2 | D5:2 F#5:2 A5:4 | E5:2 G5:1 E5:1 C5:2 E5:2 | F#5:2 A5:1 F#5:1 D5:2 F#5:2 |"
         "D5:2 F#5:2 B5:3 A5:1 | G5:2 E5:2 B4:4 | C5:1 E5:1 G5:1 C6:1 B5:2 G5:2 |"
         "A5:1 F#5:1 D5:1 F#5:1 A5:2 C6:2 | B5:2 D6:2 B5:2 G5:2 | G5:6 -:2",
         SoftSquare, 36, 55},
    };
}

template <Clip (*Make)(int)>
std::unique_ptr<ClipRecipe> Effect(size_t option) {
    return OneStep([option] { return Make(int(option)); });
}

// Three options for every effect; one for each piece of music.
size_t OptionCount(std::string_view key) {
    if (key == "Soundtrack") return Pieces().size();
    for (const std::string& k : SoundPackKeys())
        if (k == key) return 3;
    return 0;
}

// How one option of a pack is made, freshly (null for one that does not exist).
std::unique_ptr<ClipRecipe> OptionRecipe(std::string_view key, size_t option) {
    if (option >= OptionCount(key)) return nullptr;
    if (key == "Buy") return Effect<Buy>(option);
    if (key == "Click") return Effect<Click>(option);
    if (key == "Select") return Effect<Select>(option);
    if (key == "Slap") return Effect<Slap>(option);
    if (key == "Firework") return Effect<Firework>(option);
    if (key == "NewCar") return Effect<NewCar>(option);
    if (key == "CoinDing") return Effect<CoinDing>(option);
    return PieceRecipe(std::move(Pieces()[option]));
}

std::vector<std::unique_ptr<ClipRecipe>> PackRecipes(std::string_view key) {
    std::vector<std::unique_ptr<ClipRecipe>> out;
    for (size_t i = 0, n = OptionCount(key); i < n; ++i) out.push_back(OptionRecipe(key, i));
    return out;
}

// Every clip of the run, made once. The making order puts first what a first touch can
// play (taps, buying, picking up, coins), then the music, and last the sounds of the
// collection, which come minutes into the game.
struct Library {
    std::map<std::string, std::vector<std::shared_ptr<ClipJob>>, std::less<>> packs;
    std::unique_ptr<ClipMaker> maker;  // declared last: its workers stop before the jobs go

    Library() {
        std::vector<std::shared_ptr<ClipJob>> order;
        for (const char* key : {"Click", "Select", "Buy", "Slap", "CoinDing", "Soundtrack", "NewCar", "Firework"}) {
            auto& jobs = packs[key];
            const std::string name = key;
            for (size_t i = 0, n = OptionCount(name); i < n; ++i) {
                jobs.push_back(std::make_shared<ClipJob>(name, [name, i] { return OptionRecipe(name, i); }));
                order.push_back(jobs.back());
            }
        }
        maker = std::make_unique<ClipMaker>(std::move(order));
    }
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

const std::vector<std::string>& SoundPackKeys() {
    static const std::vector<std::string> keys = {"Buy",      "Click",  "Select",   "Slap",
                                                  "Firework", "NewCar", "CoinDing", "Soundtrack"};
    return keys;
}

const std::vector<std::shared_ptr<ClipJob>>& SoundPackJobs(std::string_view key) {
    static const std::vector<std::shared_ptr<ClipJob>> none;
    auto& packs = TheLibrary().packs;
    auto it = packs.find(key);
    return it == packs.end() ? none : it->second;
}

void StartMakingSounds() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    TheLibrary().maker->Start(ClipMaker::Mode::Slices);
#else
    // Leave a core to the game itself; three are enough for the three pieces of music.
    const int cores = int(std::thread::hardware_concurrency());
    TheLibrary().maker->Start(ClipMaker::Mode::Threads, std::clamp(cores - 1, 1, 3));
#endif
}

bool MakeSoundsFor(double budgetMs) { return TheLibrary().maker->MakeFor(budgetMs); }

bool AllSoundsMade() { return TheLibrary().maker->AllMade(); }

std::vector<Clip> SynthesizeSoundPack(std::string_view key) {
    std::vector<Clip> clips;
    for (const auto& job : SoundPackJobs(key)) clips.push_back(job->Get());
    return clips;
}

std::vector<std::unique_ptr<ClipRecipe>> SoundPackRecipes(std::string_view key) { return PackRecipes(key); }

std::vector<Clip> MakeSoundPack(std::string_view key) {
    std::vector<Clip> clips;
    for (auto& recipe : PackRecipes(key)) {
        while (!recipe->Step()) {
        }
        clips.push_back(recipe->Result());
    }
    return clips;
}

}  // namespace content
