/*
 * Makes sound in float buffers and turns it into clips. ParseNotes reads text into notes counted
 * in beats, Sequence hands each one to an instrument in seconds and hertz, and Render adds one
 * tone to a buffer through oscillators, filters and envelope, in that order. Echo, Reverb and
 * SoftClip then change a buffer in place, and ToClip copies it out. Noise comes from seeded
 * generators, so the same tone settings give the same noise again.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace engine::synth {
namespace {
constexpr float kPi = 3.14159265358979f;

// sin(2*pi*phase) for phase in [0, 1): a refined parabola, within 0.1% of the real
// thing and several times cheaper, which matters when music is made at start-up.
inline float FastSin(float phase) {
    float x = phase * 2.0f - 1.0f;           // sin(2*pi*t) = -sin(pi*x)
    // At phase 0.25, x is -0.5 and y becomes -1. The next line leaves zeros and peaks where they
    // are and bends the curve between them, and the final negation gives 1.
    float y = 4.0f * x * (1.0f - std::fabs(x));
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

// Smooths the jump of a saw or square at the wrap so high notes do not alias into hiss.
inline float PolyBlep(float t, float dt) {
    // t is the phase and dt the phase step of one sample. The correction rises from -1 to 0 in the
    // step after the wrap, and from 0 to 1 in the step before it. A saw subtracts it, so both
    // sides of its jump meet at 0. When dt is 0 neither branch runs, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Cube(float u) { return u * u * u; }

// Bar lines read like spaces.
inline bool IsGap(char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); }
}  // namespace

// ---- Units ------------------------------------------------------------------------------------
float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
// Zero and negative gains have no finite level, so they give minus infinity.
float GainToDb(float gain) { return gain > 0 ? 20.0f * std::log10(gain) : -INFINITY; }

// Letter and accidental give a semitone, and the octave is raised by one so that C-1 is 0. A4
// gives 12 * 5 + 9 = 69 and Bb3 gives 12 * 4 + 10 = 58. The octave is required, and stray
// characters throw.
int NoteNumber(std::string_view name) {
    auto bad = [&] { return std::invalid_argument("not a note name: \"" + std::string(name) + "\""); };
    if (name.empty()) throw bad();
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw bad();
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semi += name[i++] == '#' ? 1 : -1;
    if (i >= name.size()) throw bad();
    bool negative = name[i] == '-';
    if (negative) ++i;
    if (i >= name.size()) throw bad();
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) throw bad();
        octave = octave * 10 + (name[i] - '0');
        // Checked after each digit, so a long run of digits throws before the int can overflow.
        if (octave > 10) throw bad();
    }
    if (negative) octave = -octave;
    return 12 * (octave + 1) + semi;
}

// ---- Random numbers -------------------------------------------------------------------------------
Rng::Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

uint32_t Rng::NextU32() {
    // splitmix64, high half.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

// A float holds 24 bits exactly, so the result runs from -1 to just under 1.
float Rng::Bipolar() { return float(NextU32() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
float Rng::Uniform(float lo, float hi) { return lo + (hi - lo) * float(NextU32() >> 8) / 16777216.0f; }
// hi is excluded: Int(0, 6) gives 0 to 5. An empty range returns lo without drawing, so the
// sequence does not move on.
int Rng::Int(int lo, int hi) { return hi <= lo ? lo : lo + int(NextU32() % uint32_t(hi - lo)); }

// ---- Oscillators --------------------------------------------------------------------------------------
Oscillator::Oscillator(Wave wave, uint64_t seed, float phase)
    : wave_(wave), phase_(phase - std::floor(phase)), rng_(seed) {}

float Oscillator::Next(float hz, float rate) {
    float out;
    Fill(&out, &hz, 1, rate);
    return out;
}

// One loop per wave, so the choice is made once per block rather than per sample.
void Oscillator::Fill(float* out, const float* hz, int n, float rate) {
    const float inv = 1.0f / rate;
    float ph = phase_;
    // Returns the phase before the step, then advances it. The step is held between 0 and half a
    // cycle, the highest pitch the rate can carry, so one subtraction is enough to wrap.
    auto step = [&](int k, float& dt) {
        dt = std::clamp(hz[k] * inv, 0.0f, 0.5f);
        float t = ph;
        ph += dt;
        if (ph >= 1.0f) ph -= 1.0f;
        return t;
    };
    float dt;
    switch (wave_) {
        case Wave::Sine:
            for (int k = 0; k < n; ++k) out[k] = FastSin(step(k, dt));
            break;
        case Wave::Triangle:
            for (int k = 0; k < n; ++k) out[k] = 1.0f - 4.0f * std::fabs(step(k, dt) - 0.5f);
            break;
        case Wave::Saw:
            for (int k = 0; k < n; ++k) {
                float t = step(k, dt);
                out[k] = 2.0f * t - 1.0f - PolyBlep(t, dt);
            }
            break;
        case Wave::Square: {
            const float pw = std::clamp(pulseWidth, 0.05f, 0.95f);
            for (int k = 0; k < n; ++k) {
                float t = step(k, dt);
                // The falling edge lies at t == pw. The shifted phase t2 wraps exactly there,
                // which is where PolyBlep works, and the correction is subtracted because this
                // jump goes down.
                float t2 = t + 1.0f - pw;
                if (t2 >= 1.0f) t2 -= 1.0f;
                out[k] = (t < pw ? 1.0f : -1.0f) + PolyBlep(t, dt) - PolyBlep(t2, dt);
            }
            break;
        }
        case Wave::Noise:
            // Noise ignores the frequencies and leaves the phase alone.
            for (int k = 0; k < n; ++k) out[k] = rng_.Bipolar();
            break;
    }
    phase_ = ph;
}

// ---- Envelopes and sweeps -------------------------------------------------------------------------------
float Adsr::Level(float t, float held) const {
    // The level while the note is held, u seconds after its start. A zero attack or decay skips
    // its branch, so neither is divided by.
    auto before = [&](float u) {
        if (u < 0) return 0.0f;
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return sustain + (1.0f - sustain) * Cube(1.0f - u / decay);
        return sustain;
    };
    if (t < held) return before(t);
    float r = t - held;
    if (r >= release) return 0.0f;
    // The release starts from the level actually reached, not from sustain. With a 0.1 s attack, a
    // note held for 0.05 s is released at 0.5, and halfway through the release it is at 0.5 *
    // 0.125 = 0.0625.
    return before(held) * Cube(1.0f - r / release);
}

float Sweep::At(float t) const {
    if (time <= 0 || t >= time) return to;
    if (t <= 0) return from;
    // Equal times give equal ratios: a sweep from 200 to 800 passes 400 at half time. This needs a
    // nonzero start and two ends of the same sign.
    return from * std::pow(to / from, t / time);
}

// ---- Filters --------------------------------------------------------------------------------------------------
void OnePoleLowPass::Set(float hz, float rate) {
    // The cutoff stays just under half the sample rate, so a_ lies between 0 and 1 and grows with
    // the cutoff.
    hz = std::clamp(hz, 1.0f, rate * 0.49f);
    a_ = 1.0f - std::exp(-2.0f * kPi * hz / rate);
}

void OnePoleHighPass::Set(float hz, float rate) { lp_.Set(hz, rate); }

void Biquad::Set(Type type, float hz, float q, float rate) {
    hz = std::clamp(hz, 1.0f, rate * 0.49f);
    // The floor keeps alpha finite, since q is a divisor below.
    q = std::max(q, 0.05f);
    float w = 2.0f * kPi * hz / rate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float a0 = 1.0f + alpha;
    float b0, b1, b2;
    switch (type) {
        case Type::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
        case Type::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
        // Types other than LowPass and HighPass get a band-pass with a gain of 1 at its centre.
        default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    // Dividing by a0 makes the leading feedback coefficient 1, so it need not be stored.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

// ---- Buffers ----------------------------------------------------------------------------------------------------
Buffer::Buffer(int sampleRate, float seconds) : rate_(sampleRate) {
    if (sampleRate <= 0) throw std::invalid_argument("synth buffer: sample rate must be positive");
    // Rounds up so that a fraction of a sample still gets room; a negative length gives an empty
    // buffer.
    samples_.assign(size_t(std::max(0.0, std::ceil(double(seconds) * sampleRate))), 0.0f);
}

// The nearest sample, held within the buffer. The result may equal size(), one past the last
// sample, so callers use it as a bound or check it before indexing.
size_t Buffer::IndexAt(float seconds) const {
    double i = std::round(double(seconds) * rate_);
    if (i <= 0) return 0;
    return std::min(size_t(i), samples_.size());
}

void Buffer::Mix(const Buffer& other, float at, float gain) {
    if (other.rate_ != rate_) throw std::invalid_argument("synth buffer: mixing buffers of different rates");
    size_t start = IndexAt(at);
    // start never exceeds the size, so the subtraction cannot wrap below zero. Whatever would run
    // past the end is dropped; the buffer does not grow.
    size_t n = std::min(other.samples_.size(), samples_.size() - start);
    for (size_t i = 0; i < n; ++i) samples_[start + i] += other.samples_[i] * gain;
}

void Buffer::Gain(float g) {
    for (float& s : samples_) s *= g;
}

float Buffer::Peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

float Buffer::Rms() const {
    if (samples_.empty()) return 0;
    double sum = 0;
    for (float s : samples_) sum += double(s) * s;
    return float(std::sqrt(sum / double(samples_.size())));
}

void Buffer::NormalizePeak(float peak) {
    float p = Peak();
    // Silence has no peak to scale from and is left as it is.
    if (p > 0) Gain(peak / p);
}

void Buffer::FadeIn(float seconds) {
    size_t n = IndexAt(seconds);
    for (size_t i = 0; i < n; ++i) samples_[i] *= float(i) / float(n);
}

void Buffer::FadeOut(float seconds) {
    size_t n = std::min(IndexAt(seconds), samples_.size());
    size_t start = samples_.size() - n;
    // With n = 4 the factors are 1, 0.75, 0.5 and 0.25, so the last sample is quiet but not zero.
    for (size_t i = 0; i < n; ++i) samples_[start + i] *= float(n - i) / float(n);
}

void Buffer::TrimSilence(float threshold, float keep) {
    size_t last = samples_.size();
    while (last > 0 && std::fabs(samples_[last - 1]) < threshold) --last;
    // last is one past the final sample that reaches the threshold; keep adds some of the quiet
    // part after it, as far as the buffer has any.
    size_t end = std::min(samples_.size(), last + IndexAt(keep));
    samples_.resize(end);
    // End exactly at zero so the cut never clicks.
    size_t tail = std::min<size_t>(end, std::max<size_t>(1, size_t(rate_ / 500)));
    // The ramp covers about 2 ms (88 samples at 44100 Hz), or the whole buffer if that is shorter.
    // The extra -1 brings the last factor to exactly 0.
    for (size_t i = 0; i < tail; ++i) samples_[end - tail + i] *= float(tail - i - 1) / float(tail);
}

std::shared_ptr<const AudioClip> Buffer::ToClip(std::string name, AudioClip::Format format) const {
    if (format == AudioClip::Format::Float) return AudioClip::FromFloat(std::move(name), rate_, 1, samples_);
    std::vector<int16_t> pcm(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i)
    {
        // Scaling both signs by 32767 keeps the range symmetric. The cast cuts toward zero, so the
        // half added on the next line, with the sample's sign, makes it round to nearest.
        float v = std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f;
        pcm[i] = int16_t(v + (v >= 0 ? 0.5f : -0.5f));
    }
    return AudioClip::FromInt16(std::move(name), rate_, 1, std::move(pcm));
}

// ---- One voice ----------------------------------------------------------------------------------------------------
void Render(const Tone& tone, Buffer& out, float at) {
    const float rate = float(out.sampleRate());
    const size_t start = out.IndexAt(std::max(at, 0.0f));
    // The envelope's length, not the held duration alone, sets how many samples are made; the
    // buffer's end may cut it short below.
    size_t n = size_t(std::ceil(double(tone.env.Length(tone.duration)) * rate));
    if (start >= out.size() || n == 0 || tone.gain == 0) return;
    n = std::min(n, out.size() - start);

    // The second oscillator has its own seed and starts at another phase, so the pair does not
    // begin in step. It is heard only when detuned.
    Oscillator a(tone.wave, tone.seed), b(tone.wave, tone.seed + 7919, 0.37f);
    a.pulseWidth = b.pulseWidth = tone.pulseWidth;
    const bool detuned = tone.detuneCents != 0;
    const float detune = std::exp2(tone.detuneCents / 1200.0f);
    Biquad lp;
    if (tone.lowPass > 0) lp.Set(Biquad::Type::LowPass, tone.lowPass, tone.resonance, rate);
    OnePoleHighPass hp;
    if (tone.highPass > 0) hp.Set(tone.highPass, rate);

    // The sweep advances by a constant ratio per sample: exponential, and no pow per sample.
    float hz = tone.freq;
    size_t sweepN = 0;
    float ratio = 1;
    if (tone.freqEnd > 0 && tone.freq > 0) {
        float time = tone.sweepTime > 0 ? tone.sweepTime : tone.duration;
        sweepN = size_t(std::max(1.0f, time * rate));
        // After sweepN multiplications hz has gone from freq to freqEnd. Going from 440 to 880 in
        // 0.5 s at 44100 Hz takes 22050 steps of 2^(1/22050).
        ratio = std::pow(tone.freqEnd / tone.freq, 1.0f / float(sweepN));
    }
    Oscillator vib(Wave::Sine);
    // A linear approximation, close at small depths: 50 cents gives 0.0289 where the exact ratio
    // gives 0.0293.
    const float vibDepth = tone.vibratoCents * 0.000577623f;  // cents -> ratio (ln 2 / 1200)

    // Blocks of samples: frequencies, oscillators, filters, then the envelope, which is
    // exact every few samples and straight in between (far below what an ear resolves).
    constexpr int kBlock = 64, kEnvStep = 8;
    float freq[kBlock], s1[kBlock], s2[kBlock], vibBuf[kBlock];
    float* dst = out.data() + start;
    for (size_t i0 = 0; i0 < n; i0 += kBlock) {
        const int m = int(std::min<size_t>(kBlock, n - i0));
        for (int k = 0; k < m; ++k) {
            freq[k] = hz;
            // hz carries on from block to block and holds its value once the sweep is done.
            // Vibrato and detune change only the copy in freq, so they never build up in it.
            if (i0 + size_t(k) < sweepN) hz *= ratio;
        }
        if (tone.vibratoHz > 0) {
            float vhz[kBlock];
            std::fill(vhz, vhz + m, tone.vibratoHz);
            vib.Fill(vibBuf, vhz, m, rate);
            for (int k = 0; k < m; ++k) freq[k] *= 1.0f + vibDepth * vibBuf[k];
        }
        a.Fill(s1, freq, m, rate);
        if (detuned) {
            for (int k = 0; k < m; ++k) freq[k] *= detune;
            b.Fill(s2, freq, m, rate);
            // The average keeps the pair within the level range of a single oscillator.
            for (int k = 0; k < m; ++k) s1[k] = 0.5f * (s1[k] + s2[k]);
        }
        if (tone.highPass > 0)
            for (int k = 0; k < m; ++k) s1[k] = hp.Process(s1[k]);
        if (tone.lowPass > 0)
            for (int k = 0; k < m; ++k) s1[k] = lp.Process(s1[k]);
        for (int k0 = 0; k0 < m; k0 += kEnvStep) {
            const int e = std::min(kEnvStep, m - k0);
            const float t0 = float(i0 + size_t(k0)) / rate;
            const float l0 = tone.env.Level(t0, tone.duration) * tone.gain;
            // This is the level at the start of the next step, so neighbouring lines meet without
            // a jump. The samples are added to dst, which lets tones overlap in one buffer.
            const float l1 = tone.env.Level(t0 + float(e) / rate, tone.duration) * tone.gain;
            const float dl = (l1 - l0) / float(e);
            for (int k = 0; k < e; ++k) dst[i0 + size_t(k0 + k)] += s1[k0 + k] * (l0 + dl * float(k));
        }
    }
}

// ---- Effects --------------------------------------------------------------------------------------------------------
void Echo(Buffer& b, float delay, float feedback, float mix) {
    const size_t d = size_t(std::max(1.0f, delay * float(b.sampleRate())));
    // Rings of the last `d` dry and echoed samples: the buffer is changed in place.
    std::vector<float> dry(d, 0.0f), wet(d, 0.0f);
    size_t r = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // Slot r holds the values from d samples ago and is read before it is overwritten. With a
        // feedback of 0.5, a click returns at 1, 0.5 and 0.25 times mix after d, 2d and 3d
        // samples. Echoes past the end of the buffer are lost.
        float w = dry[r] + feedback * wet[r];
        dry[r] = b[i];
        wet[r] = w;
        if (++r == d) r = 0;
        b[i] += mix * w;
    }
}

void Reverb(Buffer& b, float room, float damp, float wet) {
    // The delay lengths below are in samples at 44100 Hz; scaling them keeps the same times at
    // other rates.
    const float scale = float(b.sampleRate()) / 44100.0f;
    const int combLen[4] = {1116, 1188, 1277, 1356};
    const int allLen[2] = {556, 441};
    // Runs from 0.7 to 0.98 (a room of 0.5 gives 0.84). Staying under 1 is what makes the tail die
    // away.
    const float feedback = 0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f);
    damp = std::clamp(damp, 0.0f, 1.0f);
    const size_t n = b.size();

    // One filter at a time over the whole buffer: tight loops the compiler can keep in
    // registers.
    std::vector<float> acc(n, 0.0f);
    for (int len : combLen) {
        std::vector<float> line(size_t(std::max(1.0f, float(len) * scale)), 0.0f);
        size_t i = 0;
        float store = 0;
        for (size_t k = 0; k < n; ++k) {
            float y = line[i];
            // A low-pass inside the feedback loop: more damp makes the high frequencies fade
            // faster with each round.
            store = y * (1.0f - damp) + store * damp;
            // Four combs are summed into acc, so each takes a quarter of the input. b itself stays
            // dry until the last loop, because every comb must read the original signal.
            line[i] = b[k] * 0.25f + store * feedback;
            if (++i == line.size()) i = 0;
            acc[k] += y;
        }
    }
    for (int len : allLen) {
        std::vector<float> line(size_t(std::max(1.0f, float(len) * scale)), 0.0f);
        size_t i = 0;
        for (size_t k = 0; k < n; ++k) {
            float y = line[i];
            // The line must take in acc[k] before it is replaced two lines below. The two passes
            // run one after the other, each smearing the output of the last.
            line[i] = acc[k] + y * 0.5f;
            if (++i == line.size()) i = 0;
            acc[k] = y - acc[k];
        }
    }
    for (size_t k = 0; k < n; ++k) b[k] += wet * acc[k];
}

void SoftClip(Buffer& b, float drive) {
    drive = std::max(drive, 0.01f);
    // Scales the curve so that an input of 1 still gives 1. With a drive of 2, 0.5 becomes tanh(1)
    // / tanh(2), about 0.79, so quiet parts gain the most. The floor on drive avoids dividing by
    // zero.
    const float norm = 1.0f / std::tanh(drive);
    for (size_t i = 0; i < b.size(); ++i) b[i] = std::tanh(b[i] * drive) * norm;
}

// ---- Sequencer -------------------------------------------------------------------------------------------------------
void Sequence(Buffer& out, float bpm, const std::vector<Note>& notes, const Instrument& instrument, float offset) {
    if (!(bpm > 0)) throw std::invalid_argument("sequence: tempo must be positive");
    // Seconds per beat: at 120 bpm it is 0.5, so a note on beat 3 starts 1.5 s after offset.
    const float beat = 60.0f / bpm;
    for (const Note& n : notes)
        instrument(out, offset + n.beat * beat, MidiToHz(n.midi), n.beats * beat, n.velocity);
}

std::vector<Note> ParseNotes(std::string_view text, float unit, float startBeat, float velocity) {
    std::vector<Note> notes;
    float beat = startBeat;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsGap(text[i])) ++i;
        size_t j = i;
        while (j < text.size() && !IsGap(text[j])) ++j;
        std::string_view tok = text.substr(i, j - i);
        i = j;
        // Happens only when the text ends in gaps.
        if (tok.empty()) continue;
        auto bad = [&](const char* why) {
            return std::invalid_argument("notes: " + std::string(why) + " in \"" + std::string(tok) + "\"");
        };
        std::string_view names = tok, len;
        // The length counts units, not beats: with a unit of 0.5, "C4:2" lasts one beat. Without a
        // length, or with nothing after the colon, a note lasts one unit.
        if (size_t colon = tok.find(':'); colon != std::string_view::npos) {
            names = tok.substr(0, colon);
            len = tok.substr(colon + 1);
        }
        float units = 1;
        if (!len.empty()) {
            std::string l(len);
            size_t used = 0;
            try {
                units = std::stof(l, &used);
            } catch (const std::exception&) {
                throw bad("bad length");
            }
            // stof stops at the first character it cannot use, so "2x" is caught by comparing
            // used. The negated test rejects NaN along with zero and negative lengths.
            if (used != l.size() || !(units > 0)) throw bad("bad length");
        }
        float beats = units * unit;
        if (names != "-") {
            // "C4+E4+G4" stacks notes that start together.
            size_t k = 0;
            // The <= lets the loop run once more after a trailing '+', so "C4+" is reported as an
            // empty note and not quietly accepted.
            while (k <= names.size()) {
                size_t plus = names.find('+', k);
                if (plus == std::string_view::npos) plus = names.size();
                std::string_view one = names.substr(k, plus - k);
                if (one.empty()) throw bad("empty note");
                try {
                    notes.push_back({beat, beats, float(NoteNumber(one)), velocity});
                } catch (const std::invalid_argument&) {
                    // Replaces the inner error with one that quotes the whole token.
                    throw bad("bad note name");
                }
                k = plus + 1;
            }
        }
        // Moves once per token, so a chord takes the time of one note and a rest only moves the
        // time on.
        beat += beats;
    }
    return notes;
}

float NotesLength(const std::vector<Note>& notes) {
    float end = 0;
    // Takes the latest end, not the last note's, since notes may overlap or be out of order. A
    // closing rest leaves no note and so adds nothing; an empty list gives 0.
    for (const Note& n : notes) end = std::max(end, n.beat + n.beats);
    return end;
}

}  // namespace engine::synth
