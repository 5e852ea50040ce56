#pragma once
// A clip of PCM sound: a name, a sample rate, one or two interleaved channels, and the
// samples as 16-bit integers or as floats in [-1, 1]. Clips are immutable once made and
// shared by everything that plays them (std::shared_ptr<const AudioClip>).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    enum class Format { Int16, Float };

    // ---- Making clips ----------------------------------------------------------------
    // Throw std::invalid_argument when the rate is not positive, the channel count is not
    // 1 or 2, or the sample count is not a whole number of frames.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                                      std::vector<int16_t> samples);
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                      std::vector<float> samples);

    // ---- What it holds -------------------------------------------------------------------
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    Format format() const { return format_; }
    // Interleaved samples; only the vector of the clip's format is filled.
    const std::vector<int16_t>& int16Samples() const { return int16_; }
    const std::vector<float>& floatSamples() const { return float_; }

    size_t frames() const;
    // Length in seconds at pitch 1.
    float duration() const;

    // ---- Conversions and measures -----------------------------------------------------------
    // The samples as 16-bit integers (what sound cards and WAV files take); floats are
    // clamped to [-1, 1] and rounded.
    std::vector<int16_t> ToInt16() const;
    float SampleAt(size_t index) const;  // one interleaved sample as a float in [-1, 1]
    float Peak() const;                  // largest absolute sample (above 1 means clipping)
    float Rms() const;                   // root mean square over every sample, 0..1

private:
    AudioClip() = default;
    std::string name_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    Format format_ = Format::Int16;
    std::vector<int16_t> int16_;
    std::vector<float> float_;
};

}  // namespace engine
