#pragma once
// A small synthesiser for making the game's sounds in code: oscillators, envelopes,
// filters, pitch sweeps, mixing into a mono buffer, and a tiny note sequencer for music.
// Everything is deterministic: the same settings and seed give the same samples.
//
//   synth::Buffer b(44100, 0.5f);
//   synth::Tone t;  t.wave = synth::Wave::Sine;  t.freq = 880;  t.freqEnd = 1320;
//   t.duration = 0.1f;  t.env = {0.002f, 0.08f, 0.0f, 0.05f};
//   synth::Render(t, b, 0.0f);
//   b.NormalizePeak(synth::DbToGain(-4));
//   auto clip = b.ToClip("Pop");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

// ---- Units ------------------------------------------------------------------------------
float MidiToHz(float midi);  // 69 = A4 = 440 Hz
float DbToGain(float db);
float GainToDb(float gain);
// "C4", "F#5", "Bb3" -> MIDI note number (C4 = 60). Throws std::invalid_argument.
int NoteNumber(std::string_view name);

// ---- Random numbers -------------------------------------------------------------------------
// The synthesiser's own generator, so sounds do not depend on the game's random stream.
class Rng {
public:
    explicit Rng(uint64_t seed = 1);
    uint32_t NextU32();
    float Bipolar();                      // [-1, 1)
    float Uniform(float lo, float hi);    // [lo, hi)
    int Int(int lo, int hiExclusive);

private:
    uint64_t state_;
};

// ---- Oscillators -------------------------------------------------------------------------------
enum class Wave { Sine, Triangle, Square, Saw, Noise };

class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::Sine, uint64_t seed = 1, float phase = 0);
    // The next sample (-1..1) at `hz`; square and saw are band-limited (PolyBLEP).
    float Next(float hz, float sampleRate);
    // `n` samples at the frequencies in `hz` (one per sample) into `out`.
    void Fill(float* out, const float* hz, int n, float sampleRate);
    float pulseWidth = 0.5f;  // square only

private:
    Wave wave_;
    float phase_;  // 0..1
    Rng rng_;
};

// ---- Envelopes and sweeps ------------------------------------------------------------------------
// Attack rises linearly; decay and release fall on a soft curve. A note held `held`
// seconds releases from wherever the envelope is then.
struct Adsr {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.7f;  // level 0..1
    float release = 0.1f;
    float Level(float t, float held) const;
    float Length(float held) const { return held + release; }
};

// Frequency from `from` to `to` over `time` seconds on an exponential path (so an octave
// takes the same time anywhere), then held.
struct Sweep {
    float from = 440, to = 440, time = 0;
    float At(float t) const;
};

// ---- Filters ----------------------------------------------------------------------------------------
class OnePoleLowPass {
public:
    void Set(float cutoffHz, float sampleRate);
    float Process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_ = 1, y_ = 0;
};

class OnePoleHighPass {
public:
    void Set(float cutoffHz, float sampleRate);
    float Process(float x) { return x - lp_.Process(x); }

private:
    OnePoleLowPass lp_;
};

// A resonant two-pole filter (the usual "cookbook" biquad).
class Biquad {
public:
    enum class Type { LowPass, HighPass, BandPass };
    void Set(Type type, float hz, float q, float sampleRate);
    float Process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// ---- Buffers and mixing -----------------------------------------------------------------------------
class Buffer {
public:
    Buffer(int sampleRate, float seconds);
    int sampleRate() const { return rate_; }
    float seconds() const { return float(samples_.size()) / float(rate_); }
    size_t size() const { return samples_.size(); }
    float* data() { return samples_.data(); }
    const std::vector<float>& samples() const { return samples_; }
    float& operator[](size_t i) { return samples_[i]; }
    size_t IndexAt(float seconds) const;  // clamped to the buffer

    // Adds `other` (same rate) starting at `atSeconds`, scaled by `gain`; what does not
    // fit is dropped.
    void Mix(const Buffer& other, float atSeconds, float gain = 1.0f);
    void Gain(float gain);
    float Peak() const;
    float Rms() const;
    // Scales so the loudest sample is `peak` (a silent buffer stays silent).
    void NormalizePeak(float peak);
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    // Removes trailing near-silence (below `threshold`), keeping `keep` seconds of tail.
    void TrimSilence(float threshold = 1e-4f, float keep = 0.01f);

    // A clip of these samples: 16-bit (half the memory) or float.
    std::shared_ptr<const AudioClip> ToClip(std::string name,
                                            AudioClip::Format format = AudioClip::Format::Int16) const;

private:
    int rate_;
    std::vector<float> samples_;
};

// ---- One synthesised voice ----------------------------------------------------------------------------
struct Tone {
    Wave wave = Wave::Sine;
    float freq = 440;        // Hz at the start
    float freqEnd = 0;       // sweep target (0: no sweep)
    float sweepTime = 0;     // seconds of the sweep (0: the whole note)
    float duration = 0.2f;   // seconds held before release
    Adsr env;
    float gain = 1;
    float vibratoHz = 0;     // pitch wobble
    float vibratoCents = 0;
    float detuneCents = 0;   // a second oscillator this far above, mixed in equally
    float pulseWidth = 0.5f; // square
    float lowPass = 0;       // Hz, 0: off (resonant when resonance > 0.71)
    float highPass = 0;      // Hz, 0: off
    float resonance = 0.707f;
    uint64_t seed = 1;       // noise

    // A struck sound: up in `attack`, then dying away over `decay` seconds.
    Tone& Hit(float attack, float decay) {
        env = {attack, decay, 0.0f, 0.002f};
        duration = attack + decay;
        return *this;
    }
};
// Adds the tone to `out` starting at `atSeconds` (cut at the end of the buffer).
void Render(const Tone& tone, Buffer& out, float atSeconds);

// ---- Effects ---------------------------------------------------------------------------------------------
// Feedback echo: repeats every `delay` seconds, each `feedback` times the last.
void Echo(Buffer& b, float delay, float feedback, float mix);
// A small room: four damped combs and two all-passes. `wet` 0..1.
void Reverb(Buffer& b, float room = 0.7f, float damp = 0.4f, float wet = 0.2f);
// Gentle saturation that keeps peaks under 1 without a hard edge.
void SoftClip(Buffer& b, float drive = 1.0f);

// ---- Sequencer ------------------------------------------------------------------------------------------
struct Note {
    float beat = 0;       // start, in beats from the start of the sequence
    float beats = 1;      // length held
    float midi = 60;
    float velocity = 1;   // 0..1
};
// Renders one note: where it starts (seconds), its frequency, how long it is held
// (seconds) and its velocity.
using Instrument = std::function<void(Buffer& out, float at, float hz, float held, float velocity)>;

// Plays `notes` at `bpm` with `instrument`, starting `offset` seconds into `out`.
void Sequence(Buffer& out, float bpm, const std::vector<Note>& notes, const Instrument& instrument,
              float offset = 0);

// Reads a line of notes: "E5:2 G5:1 -:1 C6:4" — a note name (or "-" for a rest) and its
// length in `unit` beats (default one eighth note); "|" bar lines are ignored. Notes
// follow one another from `startBeat`. Throws std::invalid_argument naming the token.
std::vector<Note> ParseNotes(std::string_view text, float unit = 0.5f, float startBeat = 0,
                             float velocity = 1.0f);
// The total length of parsed notes, in beats.
float NotesLength(const std::vector<Note>& notes);

}  // namespace engine::synth
