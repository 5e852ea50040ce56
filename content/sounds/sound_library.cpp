// How each of the game's sounds is made. Effects are short and bright at 44.1 kHz and
// peak a few dB under full scale; the soundtrack pieces are made at 22.05 kHz (plenty for
// soft music, and half the work at start-up) and sit well under the effects.
#include "content/sounds/sound_library.h"

#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <mutex>

#include "engine/audio/synth.h"

namespace content {
namespace {
using namespace engine::synth;
using Clip = std::shared_ptr<const engine::AudioClip>;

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

// One bar of accompaniment (bed, plucks, bass, beat) for a chord, with room for its tail.
Buffer RenderBar(const Piece& p, Chord c, bool last, float beat, float tail) {
    Buffer b(kMusicRate, 4 * beat + tail);
    std::vector<int> tones = Voicing(c, p.chordLow);
    int root = p.bassLow + ((c.root - p.bassLow) % 12 + 12) % 12;

    // A warm bed, then off-beat plucks that give the bounce.
    for (int m : tones) Pad(b, 0, MidiToHz(float(m)), last ? 4 * beat : 4 * beat - 0.05f, 1);
    if (!last) {
        for (int e = 1; e < 8; e += 2)
            for (int m : tones) Pluck(b, e * 0.5f * beat, MidiToHz(float(m + 12)), 0.2f * beat, 1);
    } else {
        for (int m : tones) Pluck(b, 0, MidiToHz(float(m + 12)), 2 * beat, 1);
    }

    // Bass: root, a push on the "and", the fifth, the octave.
    if (!last) {
        Bass(b, 0, MidiToHz(float(root)), 1.5f * beat, 1);
        Bass(b, 1.5f * beat, MidiToHz(float(root)), 0.5f * beat, 0.7f);
        Bass(b, 2 * beat, MidiToHz(float(root + 7)), beat, 0.9f);
        Bass(b, 3 * beat, MidiToHz(float(root + 12)), beat, 0.8f);
    } else {
        Bass(b, 0, MidiToHz(float(root)), 3 * beat, 1);
    }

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
    Reverb(b, 0.6f, 0.5f, 0.18f);
    return b;
}

Clip RenderPiece(const Piece& p) {
    const float beat = 60.0f / p.bpm;
    const int bars = int(p.chords.size());
    const float barLength = 4 * beat;
    const float tail = 1.5f;  // for the last chord and the room to ring out
    Buffer b(kMusicRate, float(bars) * barLength + tail);

    // Bars with the same chord sound the same, so each is made once and laid down
    // wherever it comes (the music is what start-up spends most of its time on).
    std::map<std::pair<std::string, bool>, Buffer> made;
    for (int bar = 0; bar < bars; ++bar) {
        const bool last = bar == bars - 1;
        std::pair<std::string, bool> id{p.chords[size_t(bar)], last};
        auto it = made.find(id);
        if (it == made.end())
            it = made.emplace(id, RenderBar(p, ParseChord(id.first), last, beat, tail)).first;
        b.Mix(it->second, float(bar) * barLength);
    }

    // The tune on top, with a light echo in place of the room.
    Buffer lead(kMusicRate, b.seconds());
    Sequence(lead, p.bpm, ParseNotes(p.melody), p.lead);
    Echo(lead, 0.75f * beat, 0.3f, 0.25f);
    b.Mix(lead, 0);

    b.FadeIn(0.02f);
    b.TrimSilence(1e-3f, 0.05f);
    b.FadeOut(0.6f);
    b.NormalizePeak(kMusicPeak);
    return b.ToClip(p.name);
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

// The pieces are independent, so where there are threads each gets one: the music is
// most of the start-up synthesis.
std::vector<Clip> Soundtrack() {
    const std::vector<Piece> pieces = Pieces();
    std::vector<Clip> out;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    for (const Piece& p : pieces) out.push_back(RenderPiece(p));
#else
    std::vector<std::future<Clip>> jobs;
    for (const Piece& p : pieces) jobs.push_back(std::async(std::launch::async, RenderPiece, std::cref(p)));
    for (auto& j : jobs) out.push_back(j.get());
#endif
    return out;
}

template <Clip (*Make)(int)>
std::vector<Clip> Options(int count) {
    std::vector<Clip> out;
    for (int i = 0; i < count; ++i) out.push_back(Make(i));
    return out;
}

}  // namespace

std::vector<Clip> MakeSoundPack(std::string_view key) {
    if (key == "Buy") return Options<Buy>(3);
    if (key == "Click") return Options<Click>(3);
    if (key == "Select") return Options<Select>(3);
    if (key == "Slap") return Options<Slap>(3);
    if (key == "Firework") return Options<Firework>(3);
    if (key == "NewCar") return Options<NewCar>(3);
    if (key == "CoinDing") return Options<CoinDing>(3);
    if (key == "Soundtrack") return Soundtrack();
    return {};
}

const std::vector<std::string>& SoundPackKeys() {
    static const std::vector<std::string> keys = {"Buy",      "Click",  "Select",   "Slap",
                                                  "Firework", "NewCar", "CoinDing", "Soundtrack"};
    return keys;
}

std::vector<Clip> SynthesizeSoundPack(std::string_view key) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<Clip>, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto it = made.find(key); it != made.end()) return it->second;
    std::vector<Clip> clips = MakeSoundPack(key);
    if (!clips.empty()) made.emplace(std::string(key), clips);
    return clips;
}

}  // namespace content
