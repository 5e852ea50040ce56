/*
 * Makes immutable sound clips from 16-bit or float samples and measures them. Both factories check
 * the shape before filling a clip, and the later divisions by rate and channel count rely on that.
 * Peak and Rms read through SampleAt, so they work the same for either format.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
void CheckShape(const std::string& name, int rate, int channels, size_t count) {
    if (rate <= 0)
        throw std::invalid_argument("audio clip \"" + name + "\": sample rate must be positive, got " +
                                    std::to_string(rate));
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("audio clip \"" + name + "\": channels must be 1 or 2, got " +
                                    std::to_string(channels));
    // The channel count is checked first, so this cannot divide by zero. Five samples in two
    // channels are refused; an empty clip passes.
    if (count % size_t(channels) != 0)
        throw std::invalid_argument("audio clip \"" + name + "\": " + std::to_string(count) +
                                    " samples is not a whole number of " + std::to_string(channels) +
                                    "-channel frames");
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                      std::vector<int16_t> samples) {
    CheckShape(name, sampleRate, channels, samples.size());
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AudioClip> c(new AudioClip);
    c->name_ = std::move(name);
    c->sampleRate_ = sampleRate;
    c->channels_ = channels;
    c->format_ = Format::Int16;
    c->int16_ = std::move(samples);
    return c;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                      std::vector<float> samples) {
    CheckShape(name, sampleRate, channels, samples.size());
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0;  // a NaN would poison every mixer it reaches
    std::shared_ptr<AudioClip> c(new AudioClip);
    c->name_ = std::move(name);
    c->sampleRate_ = sampleRate;
    c->channels_ = channels;
    c->format_ = Format::Float;
    c->float_ = std::move(samples);
    return c;
}

size_t AudioClip::frames() const {
    size_t n = format_ == Format::Int16 ? int16_.size() : float_.size();
    return n / size_t(channels_);
}

// 22050 frames at a rate of 44100 give 0.5 s. Dividing as double keeps long clips accurate until
// the final rounding.
float AudioClip::duration() const { return float(double(frames()) / sampleRate_); }

float AudioClip::SampleAt(size_t i) const {
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. Float samples are
    // returned as stored, even beyond that range.
    if (format_ == Format::Int16) return int16_[i] / 32768.0f;
    return float_[i];
}

std::vector<int16_t> AudioClip::ToInt16() const {
    if (format_ == Format::Int16) return int16_;
    std::vector<int16_t> out(float_.size());
    for (size_t i = 0; i < float_.size(); ++i) {
        float s = std::clamp(float_[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within int16_t; 0.5 becomes 16383.5 and rounds to 16384.
        out[i] = int16_t(std::lround(s * 32767.0f));
    }
    return out;
}

float AudioClip::Peak() const {
    float peak = 0;
    size_t n = frames() * size_t(channels_);
    for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(SampleAt(i)));
    return peak;
}

float AudioClip::Rms() const {
    size_t n = frames() * size_t(channels_);
    // Without this an empty clip would compute 0 / 0 and return NaN.
    if (n == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        double s = SampleAt(i);
        sum += s * s;
    }
    return float(std::sqrt(sum / double(n)));
}

}  // namespace engine
