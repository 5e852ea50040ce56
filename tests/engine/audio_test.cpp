/*
 * Tests audio from the component down to the samples. AudioSource and AudioListener run in a Scene
 * against a backend that records what it is told to play, so timing and stopping are checked
 * without sound. The backend is global to the process: the fixture installs one before a test and
 * removes it afterwards, and some tests swap in their own. The later tests cover clip conversion,
 * WAV bytes and the synthesiser on plain buffers. The OpenAL tests, built with window support, use
 * a real backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/backends/recording.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#ifdef VOLTMERGE_HAS_WINDOW
#include "engine/audio/backends/openal.h"
#endif

using namespace engine;

namespace {

// One scene step. Voices are seen to end only on a step, so expected end times are exact to within
// one of these.
constexpr float kFrame = 0.05f;

// A clip of `seconds` of a quiet tone at 1000 Hz: easy to reason about lengths.
std::shared_ptr<const AudioClip> TestClip(const std::string& name, float seconds) {
    // One sample is one millisecond. Rounding instead of truncating keeps a product just below a
    // whole number from losing a sample.
    std::vector<int16_t> pcm(size_t(std::lround(seconds * 1000)), 1000);
    return AudioClip::FromInt16(name, 1000, 1, std::move(pcm));
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { rec = &Audio::Install<RecordingAudioBackend>(); }
    // Runs before the fixture's members are destroyed, so the scene and any source still playing
    // outlive the backend. Their destruction must cope with that.
    void TearDown() override { Audio::SetBackend(nullptr); }

    // Adds a source on a new object with its own clip, named after it so that recordings can be
    // told apart. It does not play yet; the scene owns both object and source.
    AudioSource& MakeSource(const std::string& name, float seconds, SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject(name, parent);
        auto& s = o.Add<AudioSource>();
        s.clip = TestClip(name + " clip", seconds);
        return s;
    }
    // Turns seconds into whole steps by rounding: 0.55 s is 11 steps, even if the float division
    // comes out slightly under.
    void Run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / kFrame)); i < n; ++i) scene.Step(kFrame);
    }

    Scene scene;
    RecordingAudioBackend* rec = nullptr;
};

// ---- Sources through the recording backend ---------------------------------------------------

TEST_F(AudioSourceTest, PlayRecordsClipSourceAndSettings) {
    AudioSource& s = MakeSource("Coin", 1.0f);
    s.volume = 0.5f;
    s.pitch = 1.1f;
    s.loop = true;
    s.Play();
    // An assertion that ends the test, because the next line takes a reference to element 0.
    ASSERT_EQ(rec->Played().size(), 1u);
    const PlayedSound& p = rec->Played()[0];
    EXPECT_EQ(p.clip, "Coin clip");
    EXPECT_EQ(p.source, "Coin");
    EXPECT_FLOAT_EQ(p.volume, 0.5f);
    EXPECT_FLOAT_EQ(p.pitch, 1.1f);
    EXPECT_TRUE(p.loop);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(rec->Take().size(), 1u);
    EXPECT_TRUE(rec->Played().empty());  // taking clears
}

TEST_F(AudioSourceTest, OneShotEndsAfterClipLengthOverPitch) {
    struct Case {
        float seconds, pitch;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{1.0f, 2.0f}, Case{1.0f, 0.5f}, Case{0.3f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at pitch " << c.pitch);
        // A scene of its own for each case, so the list of playing voices checked at the end can
        // hold only this case's voice.
        Scene local;
        auto& s = local.CreateObject("Fx").Add<AudioSource>();
        s.clip = TestClip("fx", c.seconds);
        s.pitch = c.pitch;
        s.Play();
        // Pitch scales playing speed: 1 s at pitch 2 ends after 0.5 s (10 steps), at pitch 0.5
        // after 2 s (40 steps). The cap of 1000 steps keeps a voice that never ends from hanging
        // the test.
        const float ends = c.seconds / c.pitch;
        int frames = 0;
        while (s.IsPlaying() && frames < 1000) {
            local.Step(kFrame);
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, ends, kFrame + 1e-4f);
        // The system must also have dropped the finished voice from its own list, not just report
        // it as ended.
        EXPECT_TRUE(local.System<AudioSystem>().Playing().empty());
    }
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingUntilLoopIsTurnedOff) {
    AudioSource& s = MakeSource("Music", 0.5f);
    s.loop = true;
    s.Play();
    Run(5.0f);
    ASSERT_TRUE(s.IsPlaying());
    EXPECT_GE(s.PlaybackTime(), 0.0f);
    EXPECT_LT(s.PlaybackTime(), 0.5f);  // wraps within the clip
    s.loop = false;
    // With looping off, the current pass still plays out. At most one clip length, 0.5 s, is left,
    // so one step more than that is enough wherever in the clip the change came.
    Run(0.55f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsAndStopEnds) {
    AudioSource& s = MakeSource("Tap", 1.0f);
    s.Play();
    Run(0.5f);
    EXPECT_NEAR(s.PlaybackTime(), 0.5f, 1e-3f);
    s.Play();
    EXPECT_FLOAT_EQ(s.PlaybackTime(), 0.0f);
    // Two plays recorded but one voice sounding: Played() is a history, while PlayingCount() is
    // the present.
    EXPECT_EQ(rec->Played().size(), 2u);
    EXPECT_EQ(rec->PlayingCount(), 1);  // the first voice made way
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(rec->PlayingCount(), 0);
    EXPECT_FLOAT_EQ(s.PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheVoice) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; all they
        // act on is passed in.
        void (*act)(Scene&, SceneObject& parent, AudioSource&);
    };
    const Case cases[] = {
        {"disable component", [](Scene&, SceneObject&, AudioSource& s) { s.SetEnabled(false); }},
        {"deactivate object", [](Scene&, SceneObject&, AudioSource& s) { s.object().SetActive(false); }},
        {"deactivate parent", [](Scene&, SceneObject& p, AudioSource&) { p.SetActive(false); }},
        {"destroy component", [](Scene& sc, SceneObject&, AudioSource& s) { sc.Destroy(s); }},
        {"destroy object", [](Scene& sc, SceneObject&, AudioSource& s) { sc.Destroy(s.object()); }},
        {"destroy parent", [](Scene& sc, SceneObject& p, AudioSource&) { sc.Destroy(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh backend per case starts the counts at zero. It replaces the fixture's backend,
        // so rec must not be used in this test.
        auto& local = Audio::Install<RecordingAudioBackend>();
        {
            Scene sc;
            SceneObject& parent = sc.CreateObject("Parent");
            auto& s = sc.CreateObject("Loop", &parent).Add<AudioSource>();
            s.clip = TestClip("loop", 1.0f);
            s.loop = true;
            s.Play();
            ASSERT_EQ(local.PlayingCount(), 1);
            c.act(sc, parent, s);
            // Checked before any step: the voice must stop within the call itself, also for the
            // Destroy cases, and a looping voice would not end by itself.
            EXPECT_EQ(local.PlayingCount(), 0);
            // Exactly one stop reaches the backend, even where the object and its component go
            // down together.
            EXPECT_EQ(local.StoppedCount(), 1);
            sc.Step(kFrame);
            EXPECT_EQ(local.PlayingCount(), 0);
            EXPECT_EQ(local.Played().size(), 1u);  // coming back does not restart it
        }
    }
}

TEST_F(AudioSourceTest, ReenablingDoesNotRestartAndSceneEndStopsEverything) {
    AudioSource& s = MakeSource("Loop", 1.0f);
    s.loop = true;
    s.Play();
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_FALSE(s.IsPlaying());
    s.Play();
    MakeSource("Other", 1.0f).Play();
    EXPECT_EQ(rec->PlayingCount(), 2);
    // Two looping or fresh voices on separate objects are sounding at this point; clearing the
    // scene has to end both.
    scene.Clear();
    EXPECT_EQ(rec->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutClipOrWhileDisabled) {
    LogCapture log;
    // Silences the console for the warnings this test provokes; the capture still receives them.
    // It is a global setting, so it is turned back on below.
    SetLogEcho(false);
    AudioSource& none = MakeSource("NoClip", 1.0f);
    none.clip = nullptr;
    none.Play();
    EXPECT_FALSE(none.IsPlaying());

    AudioSource& off = MakeSource("Off", 1.0f);
    off.SetEnabled(false);
    off.Play();
    EXPECT_FALSE(off.IsPlaying());
    EXPECT_TRUE(log.Contains("\"Off\" is disabled or inactive"));

    // A clip without samples is a valid object. It is Play that declines it, so no voice is made
    // that would have to end at once.
    auto empty = AudioClip::FromInt16("empty", 1000, 1, {});
    AudioSource& silent = MakeSource("Empty", 1.0f);
    silent.clip = empty;
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());
    SetLogEcho(true);
    EXPECT_TRUE(rec->Played().empty());
}

TEST_F(AudioSourceTest, PlayDuringATemplateBuildStartsWhenTheTreeComesUp) {
    AudioSource* made = nullptr;
    scene.Build([&](Scene& sc, SceneObject*) -> SceneObject& {
        SceneObject& root = sc.CreateObject("Built");
        // The pointer outlives the builder so that the source can be checked once Build has
        // returned. The scene owns the source.
        made = &root.Add<AudioSource>();
        made->clip = TestClip("built", 1.0f);
        made->Play();
        EXPECT_TRUE(rec->Played().empty());  // not yet: its creation waits for the build
        return root;
    });
    // No step has run: the deferred start happens by the time Build returns.
    ASSERT_EQ(rec->Played().size(), 1u);
    EXPECT_EQ(rec->Played()[0].source, "Built");
    EXPECT_TRUE(made->IsPlaying());
}

TEST_F(AudioSourceTest, ChangesReachThePlayingVoiceCleaned) {
    AudioSource& s = MakeSource("Fx", 1.0f);
    s.Play();
    struct Case {
        float volume, pitch, wantVolume, wantPitch;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Volume is held to 0..1 and pitch to at least 0.01, so 2 becomes 1 and -3 becomes 0.01. NaN
    // falls back to 1 for both, as it would slip through an ordinary clamp comparison.
    for (Case c : {Case{0.25f, 1.5f, 0.25f, 1.5f}, Case{2.0f, 0.0f, 1.0f, 0.01f}, Case{-1.0f, -3.0f, 0.0f, 0.01f},
                   Case{nan, nan, 1.0f, 1.0f}}) {
        s.volume = c.volume;
        s.pitch = c.pitch;
        // A step of zero length passes the new settings on without ageing the voice, so it is
        // still alive for the next case.
        scene.Step(0.0f);
        const auto* v = rec->Find(s.voice());
        ASSERT_NE(v, nullptr);
        EXPECT_FLOAT_EQ(v->volume, c.wantVolume);
        EXPECT_FLOAT_EQ(v->pitch, c.wantPitch);
    }
}

TEST_F(AudioSourceTest, PitchChangedMidwayMovesTheEnd) {
    AudioSource& s = MakeSource("Fx", 1.0f);
    s.Play();
    Run(0.5f);
    s.pitch = 2.0f;  // the remaining half second of clip now takes a quarter second
    // Four steps at pitch 2 use up 0.4 s of the remaining 0.5 s of clip. The last 0.1 s takes only
    // 0.05 s, so the two steps further down pass the end.
    Run(0.2f);
    EXPECT_TRUE(s.IsPlaying());
    Run(0.1f);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheBackendEndsOldVoices) {
    AudioSource& s = MakeSource("Loop", 1.0f);
    s.loop = true;
    s.Play();
    auto& fresh = Audio::Install<RecordingAudioBackend>();
    fresh.Play({TestClip("unrelated", 1.0f), 1, 1, true, "Other", &scene});  // may reuse the old id
    // The id alone cannot decide this: the new backend may have given the same number to the other
    // sound. A source has to know that its voice belonged to the old backend.
    EXPECT_FALSE(s.IsPlaying());
    scene.Step(kFrame);
    s.Stop();
    EXPECT_EQ(fresh.PlayingCount(), 1);  // the unrelated voice was not touched
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    // The unrelated sound and the restart. After a swap, a source is silent until it is played
    // again.
    EXPECT_EQ(fresh.Played().size(), 2u);
}

TEST_F(AudioSourceTest, EachSceneAgesOnlyItsOwnVoices) {
    Scene other;
    auto& a = MakeSource("A", 0.5f);
    auto& b = other.CreateObject("B").Add<AudioSource>();
    b.clip = TestClip("b", 0.5f);
    a.Play();
    b.Play();
    // Steps only the fixture's scene. Both voices share one backend, yet b must not age, because
    // its own scene stands still.
    Run(1.0f);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_FLOAT_EQ(b.PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesTheMasterVolume) {
    // Keeps the last master volume it was given. The -1 cannot be mistaken for a value set by the
    // test.
    struct Gain : NullAudioBackend {
        float master = -1;
        void SetMasterVolume(float v) override { master = v; }
    };
    auto& g = Audio::Install<Gain>();
    Audio::SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(g.master, 0.5f);
    auto& l = scene.CreateObject("Camera").Add<AudioListener>();
    l.volume = 0.5f;
    scene.Step(kFrame);
    // The listener's 0.5 multiplies the global 0.5. It takes effect on a step, and disabling the
    // listener gives the plain 0.5 back on the next one.
    EXPECT_FLOAT_EQ(g.master, 0.25f);
    l.SetEnabled(false);
    scene.Step(kFrame);
    EXPECT_FLOAT_EQ(g.master, 0.5f);
    // The master volume is global, so it is put back for the tests that follow.
    Audio::SetMasterVolume(1.0f);
}

// ---- Clips and WAV files ----------------------------------------------------------------------------

TEST(AudioClip, RejectsBadShapesAndMeasuresFrames) {
    EXPECT_THROW(AudioClip::FromInt16("r", 0, 1, {1}), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromInt16("c", 1000, 3, {1, 2, 3}), std::invalid_argument);
    // Three samples do not divide into stereo frames, so the clip is refused instead of ending on
    // half a frame.
    EXPECT_THROW(AudioClip::FromFloat("odd", 1000, 2, {0.1f, 0.2f, 0.3f}), std::invalid_argument);
    // Eight samples in two channels are 4 frames, and at 4 Hz that is 1 s. The values include one
    // above full scale and a NaN, to follow both through the peak and the conversion.
    auto stereo = AudioClip::FromFloat("s", 4, 2, {0.5f, -0.5f, 2.0f, std::nanf(""), 0, 0, 0, 0});
    EXPECT_EQ(stereo->frames(), 4u);
    EXPECT_FLOAT_EQ(stereo->duration(), 1.0f);
    EXPECT_FLOAT_EQ(stereo->Peak(), 2.0f);  // over 1 is clipping, and is reported as such
    std::vector<int16_t> pcm = stereo->ToInt16();
    EXPECT_EQ(pcm[0], 16384);
    EXPECT_EQ(pcm[2], 32767);  // clamped
    EXPECT_EQ(pcm[3], 0);      // NaN became silence
}

TEST(Wav, WritesAHeaderAndSamplesThatReadBack) {
    auto clip = AudioClip::FromInt16("w", 8000, 2, {1, -2, 300, -32768});
    auto path = (std::filesystem::temp_directory_path() / "voltmerge_audio_test.wav").string();
    std::string error;
    ASSERT_TRUE(WriteWav(*clip, path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    // A 44-byte header and four 16-bit samples. It must hold before the readers below index into
    // the bytes.
    ASSERT_EQ(b.size(), 44u + 8u);
    // Puts little-endian values together byte by byte, so the check does not depend on the
    // machine's own byte order.
    auto u16 = [&](size_t i) { return unsigned(b[i] | (b[i + 1] << 8)); };
    auto u32 = [&](size_t i) { return u16(i) | (u16(i + 2) << 16); };
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its first 8 bytes: 52 in the file minus 8 is 44.
    EXPECT_EQ(u32(4), 44u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(22), 2u);      // channels
    EXPECT_EQ(u32(24), 8000u);   // rate
    // 8000 frames * 2 channels * 2 bytes.
    EXPECT_EQ(u32(28), 32000u);  // bytes per second
    EXPECT_EQ(u32(40), 8u);      // data bytes
    EXPECT_EQ(int16_t(u16(44 + 6)), -32768);

    // A path that cannot be opened gives false and an error naming it, not an exception.
    EXPECT_FALSE(WriteWav(*clip, "/nonexistent-dir/x.wav", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos);
}

// ---- Synthesiser ----------------------------------------------------------------------------------------

namespace sy = engine::synth;

// Counts sign changes between neighbouring samples from index from up to, but not including, to.
// Zero counts as positive. A tone crosses twice per cycle, so its frequency is count / seconds /
// 2. The caller must keep to within the buffer.
int ZeroCrossings(const sy::Buffer& b, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (b.samples()[i - 1] < 0) != (b.samples()[i] < 0);
    return n;
}

TEST(Synth, OscillatorsHaveTheirPitchAndRange) {
    for (sy::Wave w : {sy::Wave::Sine, sy::Wave::Triangle, sy::Wave::Square, sy::Wave::Saw}) {
        SCOPED_TRACE(int(w));
        sy::Buffer b(44100, 1.0f);
        sy::Oscillator o(w);
        // 441 Hz at 44100 samples a second is 100 samples per cycle, so one second holds 441
        // cycles and 882 crossings. The small tolerance covers the ends and samples that land on
        // zero.
        for (size_t i = 0; i < b.size(); ++i) b[i] = o.Next(441.0f, 44100.0f);
        EXPECT_NEAR(ZeroCrossings(b, 0, b.size()), 882, 4);
        EXPECT_NEAR(b.Peak(), 1.0f, 0.12f);  // band-limited edges overshoot a little
        double mean = 0;
        for (float s : b.samples()) mean += s;
        // The average must be near zero: a constant offset would waste headroom and click when the
        // sound starts or stops.
        EXPECT_NEAR(mean / double(b.size()), 0.0, 0.01);
    }
    sy::Buffer n(44100, 1.0f);
    sy::Oscillator noise(sy::Wave::Noise, 3);
    for (size_t i = 0; i < n.size(); ++i) n[i] = noise.Next(0, 44100.0f);
    EXPECT_LE(n.Peak(), 1.0f);
    // Values spread evenly over -1..1 have an RMS of 1 / sqrt(3), about 0.577. A different spread
    // could share the peak but not this.
    EXPECT_NEAR(n.Rms(), 1.0f / std::sqrt(3.0f), 0.01f);  // uniform noise
}

TEST(Synth, EnvelopeFollowsItsStages) {
    sy::Adsr e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, held, level;
    };
    // Attack 0.1, decay 0.2, sustain 0.5, release 0.4. Held for 1 s, the release starts at 1.0 and
    // is half done at 1.2, where the level is 0.5 * 0.5^3 = 0.0625, a cubic fall and not a linear
    // one. The last two cases let go in mid-attack at level 0.5, and the release starts from there
    // without going through the peak.
    for (Case c : {Case{0.0f, 1, 0.0f}, Case{0.05f, 1, 0.5f}, Case{0.1f, 1, 1.0f}, Case{0.3f, 1, 0.5f},
                   Case{0.9f, 1, 0.5f}, Case{1.2f, 1, 0.5f * 0.125f}, Case{1.4f, 1, 0.0f},
                   Case{0.05f, 0.05f, 0.5f}, Case{0.25f, 0.05f, 0.5f * 0.125f}}) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " held=" << c.held);
        EXPECT_NEAR(e.Level(c.t, c.held), c.level, 1e-4f);
    }
    // Held time plus release: 1.0 + 0.4. Attack and decay are part of the held time.
    EXPECT_FLOAT_EQ(e.Length(1.0f), 1.4f);
}

TEST(Synth, FiltersPassAndCutWhereTheyShould) {
    // Feeds half a second of sine through a filter and divides the RMS by that of a raw sine,
    // 0.707, so 1 means unchanged.
    auto through = [](float hz, auto&& filter) {
        sy::Buffer b(44100, 0.5f);
        sy::Oscillator o(sy::Wave::Sine);
        for (size_t i = 0; i < b.size(); ++i) b[i] = filter(o.Next(hz, 44100.0f));
        return b.Rms() / (1.0f / std::sqrt(2.0f));  // gain against the raw sine
    };
    auto lowPass = [](float cut) {
        // The filter keeps state between samples. Holding it by shared pointer lets the const
        // lambda change it, and copies of the lambda share one state.
        auto f = std::make_shared<sy::OnePoleLowPass>();
        f->Set(cut, 44100);
        return [f](float x) { return f->Process(x); };
    };
    auto highPass = [](float cut) {
        auto f = std::make_shared<sy::OnePoleHighPass>();
        f->Set(cut, 44100);
        return [f](float x) { return f->Process(x); };
    };
    auto biquad = [](sy::Biquad::Type t, float cut, float q) {
        auto f = std::make_shared<sy::Biquad>();
        f->Set(t, cut, q, 44100);
        return [f](float x) { return f->Process(x); };
    };
    EXPECT_GT(through(100, lowPass(1000)), 0.95f);
    EXPECT_LT(through(8000, lowPass(500)), 0.1f);
    EXPECT_LT(through(50, highPass(2000)), 0.05f);
    EXPECT_GT(through(8000, highPass(200)), 0.95f);
    // A second-order filter falls with the square of the frequency ratio: 8 times the cutoff
    // leaves about 1/64, or 0.016. The one-pole filters above fall with the ratio itself, hence
    // their looser limits.
    EXPECT_LT(through(8000, biquad(sy::Biquad::Type::LowPass, 1000, 0.707f)), 0.03f);
    EXPECT_LT(through(100, biquad(sy::Biquad::Type::HighPass, 2000, 0.707f)), 0.01f);
    // At the cutoff the gain of this kind of filter is about its Q, here 5. The limit of 4 leaves
    // room for the resonance to build up.
    EXPECT_GT(through(1000, biquad(sy::Biquad::Type::LowPass, 1000, 5.0f)), 4.0f);  // resonant peak
    EXPECT_LT(through(200, biquad(sy::Biquad::Type::BandPass, 2000, 2.0f)), 0.1f);
}

TEST(Synth, SweepMovesThePitchExponentially) {
    sy::Buffer b(44100, 1.0f);
    sy::Tone t;
    t.freq = 200;
    t.freqEnd = 800;
    t.duration = 1.0f;
    // Almost no attack or release and full sustain, so nearly the whole second sounds and its
    // crossings can be counted.
    t.env = {0.001f, 0, 1, 0.001f};
    sy::Render(t, b, 0);
    // Half way through an exponential sweep from 200 to 800 Hz is 400 Hz.
    EXPECT_NEAR(ZeroCrossings(b, 0, 4410) / 0.1 / 2, 200 * std::pow(4.0, 0.05), 12);
    // Each window is 0.1 s long and compared with the pitch at its middle: about 214 Hz at 0.05 s,
    // 400 Hz at 0.5 s and 746 Hz at 0.95 s. A linear sweep would be at 500 Hz half way and fail
    // here.
    EXPECT_NEAR(ZeroCrossings(b, 22050 - 2205, 22050 + 2205) / 0.1 / 2, 400, 12);
    EXPECT_NEAR(ZeroCrossings(b, 44100 - 4410, 44100) / 0.1 / 2, 200 * std::pow(4.0, 0.95), 20);
    EXPECT_NEAR((sy::Sweep{200, 800, 1}).At(0.5f), 400.0f, 0.01f);
}

TEST(Synth, SameSeedSameSamples) {
    // Renders a small mix through noise, filter, vibrato, detune, sequence, reverb and echo. The
    // seed goes to the noise alone; everything else must be repeatable without one.
    auto make = [](uint64_t seed) {
        sy::Buffer b(22050, 1.0f);
        sy::Tone noise;
        noise.wave = sy::Wave::Noise;
        noise.seed = seed;
        noise.duration = 0.3f;
        noise.lowPass = 3000;
        noise.resonance = 2;
        sy::Render(noise, b, 0.1f);
        sy::Tone lead;
        lead.wave = sy::Wave::Square;
        lead.vibratoHz = 5;
        lead.vibratoCents = 20;
        lead.detuneCents = 7;
        // The callback reuses one Tone and fills in pitch, length and gain for each note, so the
        // voice's other settings are shared by all notes.
        sy::Sequence(b, 120, sy::ParseNotes("C5:1 E5+G5:1 -:1 C6:2"),
                     [&](sy::Buffer& out, float at, float hz, float held, float vel) {
                         lead.freq = hz;
                         lead.duration = held;
                         lead.gain = 0.3f * vel;
                         sy::Render(lead, out, at);
                     });
        sy::Reverb(b);
        sy::Echo(b, 0.2f, 0.4f, 0.3f);
        return b.samples();
    };
    // Compares the samples exactly. Two runs in one process would differ if any stage kept random
    // or filter state between calls. The next line shows that the seed has an effect at all.
    EXPECT_EQ(make(7), make(7));
    EXPECT_NE(make(7), make(8));
}

TEST(Synth, NotesParseAndSequenceInTime) {
    // Lengths count in units of 0.5 beat, starting at beat 1. C4:2 takes beats 1 to 2, the rest
    // moves on to 2.5, E4 and G4 share 2.5, the bar line takes no time, A#4:0.5 lasts 0.25 and Bb3
    // starts at 3.25.
    auto notes = sy::ParseNotes("C4:2 -:1 E4+G4 | A#4:0.5 Bb3", 0.5f, 1.0f, 0.8f);
    ASSERT_EQ(notes.size(), 5u);
    struct Want {
        float beat, beats, midi;
    };
    const Want want[] = {{1.0f, 1.0f, 60}, {2.5f, 0.5f, 64}, {2.5f, 0.5f, 67}, {3.0f, 0.25f, 70}, {3.25f, 0.5f, 58}};
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_FLOAT_EQ(notes[i].beat, want[i].beat) << i;
        EXPECT_FLOAT_EQ(notes[i].beats, want[i].beats) << i;
        EXPECT_FLOAT_EQ(notes[i].midi, want[i].midi) << i;
        EXPECT_FLOAT_EQ(notes[i].velocity, 0.8f) << i;
    }
    // The end of the last note, 3.25 + 0.5, counted from beat 0 and not from the first note.
    EXPECT_FLOAT_EQ(sy::NotesLength(notes), 3.75f);

    for (const char* bad : {"H4", "C4:0", "C4:x", "C4+", "C", "C#", "C4:1:2"}) {
        SCOPED_TRACE(bad);
        try {
            sy::ParseNotes(bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The message must quote the whole faulty token, so that it can be found in a longer
            // line of notes.
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }

    struct Call {
        float at, hz, held, vel;
    };
    std::vector<Call> calls;
    sy::Buffer b(1000, 4.0f);
    // At 120 beats a minute a beat is 0.5 s. A4:2 in half-beat units is one beat, so it is held
    // 0.5 s. The last argument shifts everything by 0.25 s, which puts A5 at 0.75 s.
    sy::Sequence(b, 120, sy::ParseNotes("A4:2 A5:1", 0.5f), [&](sy::Buffer&, float at, float hz, float held, float v) {
        calls.push_back({at, hz, held, v});
    }, 0.25f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].at, 0.25f);
    EXPECT_FLOAT_EQ(calls[0].hz, 440.0f);
    EXPECT_FLOAT_EQ(calls[0].held, 0.5f);
    EXPECT_FLOAT_EQ(calls[1].at, 0.75f);
    EXPECT_FLOAT_EQ(calls[1].hz, 880.0f);
    // A tempo of 0 would make beats endlessly long; it is refused even with no notes to play.
    EXPECT_THROW(sy::Sequence(b, 0, {}, nullptr), std::invalid_argument);
}

TEST(Synth, NoteNamesAndUnits) {
    struct Case {
        const char* name;
        int midi;
    };
    // C4 is 60 in this numbering, so octave -1 starts at 0 and G9 is 127, the two ends of the MIDI
    // range.
    for (Case c : {Case{"C4", 60}, Case{"A4", 69}, Case{"C#5", 73}, Case{"Bb3", 58}, Case{"C-1", 0}, Case{"G9", 127}})
        EXPECT_EQ(sy::NoteNumber(c.name), c.midi) << c.name;
    // Twelve semitones above A4 (69, 440 Hz) doubles the frequency.
    EXPECT_FLOAT_EQ(sy::MidiToHz(81), 880.0f);
    EXPECT_NEAR(sy::DbToGain(-6.0206f), 0.5f, 1e-4f);
    EXPECT_NEAR(sy::GainToDb(0.5f), -6.0206f, 1e-3f);
}

TEST(Synth, MixingDropsWhatDoesNotFit) {
    sy::Buffer a(100, 1.0f), b(100, 0.5f);
    for (size_t i = 0; i < b.size(); ++i) b[i] = 1;
    // At 100 Hz, 0.8 s is sample 80. Of b's 50 samples 20 fit and 30 are dropped; the target does
    // not grow. Mixing adds b scaled by 0.5.
    a.Mix(b, 0.8f, 0.5f);
    EXPECT_FLOAT_EQ(a.samples()[79], 0.0f);
    EXPECT_FLOAT_EQ(a.samples()[80], 0.5f);
    EXPECT_FLOAT_EQ(a.samples()[99], 0.5f);
    EXPECT_EQ(a.size(), 100u);
    sy::Tone late;
    sy::Render(late, a, 5.0f);  // starts after the end: nothing, no overrun
    EXPECT_FLOAT_EQ(a.samples()[99], 0.5f);
    // The sample rates differ, 200 against 100. Mixing refuses this instead of resampling.
    EXPECT_THROW(a.Mix(sy::Buffer(200, 1.0f), 0), std::invalid_argument);
    a.NormalizePeak(0.25f);
    EXPECT_FLOAT_EQ(a.Peak(), 0.25f);
    // Sound reaches the last sample, so there is nothing to cut, yet the end is still brought down
    // to zero to avoid a click.
    a.TrimSilence(1e-4f, 0.0f);
    EXPECT_EQ(a.size(), 100u);
    EXPECT_FLOAT_EQ(a.samples()[99], 0.0f);  // the cut ends at zero
}

#ifdef VOLTMERGE_HAS_WINDOW
// OpenAL reads its driver choice once per process, so the machine without a sound card is
// a child process whose OpenAL finds no driver.
TEST(OpenAL, NoDeviceIsOneLogLineThenSilence) {
    // This style starts the test binary afresh for the child, so OpenAL cannot already have read
    // its driver choice there. It has to be set before the EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child only, so the parent's environment keeps its value. The child
    // reports through its exit code whether it fell back to the silent backend, and the last
    // argument is matched against what it wrote to stderr.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            auto b = MakeOpenALBackend();
            std::exit(std::string(b->Name()) == "null" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "audio: no sound device; playing silently");
}

// OpenAL Soft's "null" driver mixes without a sound card, so the real backend runs here.
TEST(OpenAL, ManyVoicesShareThePoolAndStopCleanly) {
    // The final 0 leaves a driver already chosen in the environment alone. This must come before
    // the backend is made.
    setenv("ALSOFT_DRIVERS", "null", 0);
    Audio::SetBackend(MakeOpenALBackend());
    AudioBackend& b = Audio::Backend();
    if (std::string(b.Name()) != "openal") GTEST_SKIP() << "this OpenAL has no null driver";
    // Three clips of a couple of seconds, long enough to be playing still at the end.
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (float freq : {440.0f, 660.0f, 880.0f}) {
        sy::Buffer buffer(44100, 2.5f);
        sy::Tone t;
        t.freq = freq;
        t.duration = 2.4f;
        sy::Render(t, buffer, 0);
        clips.push_back(buffer.ToClip("Tone " + std::to_string(int(freq))));
    }
    {
        // The inner scope ends the scene while the backend is still installed, so the count after
        // it shows whether the sources gave back their voices.
        Scene scene;
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 60; ++i) {  // more than the pool of sources
            auto& s = scene.CreateObject("S" + std::to_string(i)).Add<AudioSource>();
            // Sixty sources share three clips, so many voices play the same sound data at once.
            s.clip = clips[size_t(i % 3)];
            s.volume = 0.1f;
            s.loop = i == 0;
            s.Play();
            sources.push_back(&s);
        }
        EXPECT_TRUE(sources[0]->IsPlaying());  // the oldest one-shots made room, not the loop
        EXPECT_FALSE(sources[1]->IsPlaying());
        EXPECT_TRUE(sources.back()->IsPlaying());
        // Fewer voices than Play calls: the pool did run out, so the checks above really tested
        // making room.
        EXPECT_LT(b.PlayingCount(), 60);
        sources[0]->pitch = 1.5f;
        sources[0]->volume = 0.5f;
        scene.Step(kFrame);
        EXPECT_TRUE(sources[0]->IsPlaying());
        sources[0]->Stop();
        EXPECT_FALSE(sources[0]->IsPlaying());
        // An empty clip cannot play, and says so by not playing.
        auto& e = scene.CreateObject("Empty").Add<AudioSource>();
        e.clip = AudioClip::FromInt16("empty", 22050, 1, {});
        e.Play();
        EXPECT_FALSE(e.IsPlaying());
    }
    EXPECT_EQ(b.PlayingCount(), 0);
    Audio::SetBackend(nullptr);
}
#endif

}  // namespace
