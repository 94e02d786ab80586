/*
 * Mixes a recipe's segments into one buffer. Synthesise refuses faulty recipes first, since
 * AddSegment divides by the rate, the duration and the start frequency. It then places all
 * segments to learn the clip's length, allocates silence, adds each segment and finally scales and
 * clips the sum.
 */
#include "platform/audio/synthesiser.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// A small generator of our own: the standard library's distributions differ between library vendors.
class NoiseSource {
public:
    // The shifts and XORs in Next turn 0 into 0 for ever, so a zero seed becomes 1.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1u) {}

    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

constexpr float kTwoPi = 6.28318530717958647692f;

// A waveform at a phase in [0, 1); sine, triangle and saw start at 0 and rise.
float Wave(Waveform waveform, float phase) {
    switch (waveform) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        // Phase 0 gives 1 - 4 * 0.25 = 0, phase 0.25 gives 1 and phase 0.75 gives -1.
        case Waveform::Triangle: return 1.0f - 4.0f * std::fabs(std::fmod(phase + 0.25f, 1.0f) - 0.5f);
        case Waveform::Saw: return 2.0f * std::fmod(phase + 0.5f, 1.0f) - 1.0f;
        case Waveform::Noise: break;
    }
    return 0.0f;
}

std::size_t SampleAt(float seconds, int rate) {
    // Rounds to the nearest sample: 0.12f is slightly below 0.12, so at 22050 a second truncation
    // would give 2645 instead of 2646.
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * rate));
}

void AddSegment(std::vector<float>& out, const SoundSegment& s, std::size_t first, std::size_t count, int rate,
                std::uint32_t seed) {
    float attack = s.attack, decay = s.decay;
    // Envelopes longer than the tone share it in proportion.
    if (attack + decay > s.duration) {
        // An attack of 0.1 and a decay of 0.3 in a tone of 0.2 seconds are halved to 0.05 and
        // 0.15.
        const float scale = s.duration / (attack + decay);
        attack *= scale;
        decay *= scale;
    }
    const double ratio = static_cast<double>(s.endFrequency) / s.startFrequency;
    NoiseSource noise(seed);
    float held = noise.Next();
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Equal times give equal ratios: from 880 to 440 hertz, the halfway point is about 622,
        // not 660.
        const double frequency = s.startFrequency * std::pow(ratio, t / s.duration);
        const float value = s.waveform == Waveform::Noise ? held : Wave(s.waveform, static_cast<float>(phase));
        // The phase adds up step by step, so the wave stays continuous while the frequency slides.
        const double next = phase + frequency / rate;
        // Noise takes a new value every half cycle.
        if (std::floor(next * 2.0) != std::floor(phase * 2.0)) held = noise.Next();
        phase = next - std::floor(next);

        const float ft = static_cast<float>(t);
        float envelope = 1.0f;
        if (attack > 0.0f) envelope = std::min(envelope, ft / attack);
        if (decay > 0.0f) envelope = std::min(envelope, (s.duration - ft) / decay);
        out[first + i] += value * std::max(envelope, 0.0f) * s.volume;
    }
}

}  // namespace

AudioClip Synthesise(const SoundRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = recipe.sampleRate;
    const std::string problem = RecipeProblem(recipe);
    if (!problem.empty()) {
        Log::Error("sound ", recipe.name, ": ", problem, "; the clip is left silent");
        return clip;
    }
    struct Placed {
        std::size_t first, count;
    };
    std::vector<Placed> placed;
    float end = 0.0f;
    std::size_t total = 0;
    for (const SoundSegment& s : recipe.segments) {
        // Follows the previous segment in the list, even if an earlier one ends later.
        const float start = s.start.value_or(end);
        end = start + s.duration;
        placed.push_back({SampleAt(start, recipe.sampleRate), SampleAt(s.duration, recipe.sampleRate)});
        total = std::max(total, placed.back().first + placed.back().count);
    }
    clip.samples.assign(total, 0.0f);
    // Seeding by index gives each noise segment its own sequence, yet the same one on every
    // render.
    for (std::size_t i = 0; i < recipe.segments.size(); ++i)
        AddSegment(clip.samples, recipe.segments[i], placed[i].first, placed[i].count, recipe.sampleRate,
                   0x9E3779B9u + static_cast<std::uint32_t>(i) * 0x85EBCA6Bu);
    // Overlapping segments can sum beyond 1, so clipping waits until all are added.
    for (float& sample : clip.samples) sample = std::clamp(sample * recipe.volume, -1.0f, 1.0f);
    return clip;
}

}  // namespace engine
