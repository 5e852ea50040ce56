// The game's sound packs as content makes them: distinct options of the right length and
// loudness, clean at both ends and above 6 kHz, made once and shared.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>

#include "content/sounds/sound_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace {

using engine::AudioClip;
namespace sy = engine::synth;

TEST(SoundLibrary, EveryPackHasDistinctCleanOptionsThatFitTheirUse) {
    struct Limit {
        const char* key;
        float minSeconds, maxSeconds;  // effects must end within the life of their object
        float quietestPeakDb = -7.0f;  // the pop of every pick-up and drop sits under the rest
        size_t maxOptions = 3;
    };
    const Limit limits[] = {{"Buy", 0.2f, 1.0f},         {"Click", 0.02f, 1.0f, -7.0f, 5}, {"Select", 0.05f, 1.0f, -9.0f},
                            {"Slap", 0.05f, 1.0f},       {"Firework", 1.0f, 3.0f},         {"NewCar", 0.5f, 1.0f},
                            {"CoinDing", 0.2f, 1.0f},    {"Merge", 0.2f, 1.0f},            {"CarFull", 0.4f, 1.0f},
                            {"Upgrade", 0.2f, 1.0f},     {"Unlock", 0.2f, 1.0f},           {"No", 0.1f, 1.0f, -9.0f},
                            {"Soundtrack", 20.0f, 40.0f}, {"ShelfComplete", 1.0f, 2.5f},   {"NewLocation", 0.8f, 2.0f}};
    ASSERT_EQ(content::SoundPackKeys().size(), std::size(limits));
    std::set<std::string> names;
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.key);
        auto clips = content::SynthesizeSoundPack(l.key);
        ASSERT_GE(clips.size(), 2u);
        ASSERT_LE(clips.size(), l.maxOptions);
        const bool music = std::string(l.key) == "Soundtrack";
        for (size_t i = 0; i < clips.size(); ++i) {
            const AudioClip& c = *clips[i];
            SCOPED_TRACE(c.name());
            EXPECT_TRUE(names.insert(c.name()).second);
            EXPECT_GE(c.duration(), l.minSeconds);
            EXPECT_LE(c.duration(), l.maxSeconds);
            float peakDb = sy::GainToDb(c.Peak());
            float rmsDb = sy::GainToDb(c.Rms());
            if (music) {
                EXPECT_LE(peakDb, -10.0f);  // quiet under the effects
                EXPECT_GE(rmsDb, -35.0f);   // but there
            } else {
                EXPECT_LE(peakDb, -3.0f);
                EXPECT_GE(peakDb, l.quietestPeakDb);
                // No hiss: what lies above 6 kHz stays well under the sound itself.
                sy::Biquad a, b;
                a.Set(sy::Biquad::Type::HighPass, 6000, 0.707f, c.sampleRate());
                b.Set(sy::Biquad::Type::HighPass, 6000, 0.707f, c.sampleRate());
                double high = 0;
                for (size_t f = 0; f < c.frames(); ++f) {
                    const float x = b.Process(a.Process(c.SampleAt(f)));
                    high += double(x) * x;
                }
                const float highDb = sy::GainToDb(float(std::sqrt(high / double(c.frames()))));
                EXPECT_LT(highDb, rmsDb - 18.0f);
            }
            // Starts and ends without a click.
            EXPECT_LT(std::fabs(c.SampleAt(0)), 0.05f);
            EXPECT_LT(std::fabs(c.SampleAt(c.frames() - 1)), 0.01f);
            for (size_t j = 0; j < i; ++j) EXPECT_NE(c.int16Samples(), clips[j]->int16Samples());
        }
        EXPECT_EQ(content::SynthesizeSoundPack(l.key), clips);  // made once, then shared
    }
    EXPECT_TRUE(content::SynthesizeSoundPack("buy").empty());  // keys are exact
    EXPECT_TRUE(content::SynthesizeSoundPack("").empty());
}

}  // namespace
