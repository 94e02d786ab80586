/*
 * Turns small recipes into clips with Synthesise and measures the samples: length, pitch by
 * counting zero crossings, and loudness by the largest absolute value. Tone and Recipe build the
 * input, RisingZeroCrossings and Peak do the measuring over a range of sample indices. Most
 * expectations are worked out from the recipe's seconds and hertz, with a tolerance for rounding
 * to whole samples.
 */
#include "platform/audio/synthesiser.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// Attack, decay and volume keep their defaults and start stays unset, which places the tone right
// after the segment before it.
SoundSegment Tone(Waveform waveform, float from, float to, float duration) {
    SoundSegment s;
    s.waveform = waveform;
    s.startFrequency = from;
    s.endFrequency = to;
    s.duration = duration;
    return s;
}

SoundRecipe Recipe(std::vector<SoundSegment> segments, int rate = 22050) {
    SoundRecipe r;
    r.name = "test";
    r.sampleRate = rate;
    r.segments = std::move(segments);
    return r;
}

// Each cycle crosses once on its way up, so over one second the count is the frequency. The loop
// begins at 1 at the earliest because it looks back one sample, and a sample of exactly 0 belongs
// to the upper side, so it is not counted twice.
int RisingZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++crossings;
    return crossings;
}

// The end index is not included, and an empty range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(Synthesiser, LengthFollowsSequenceStartsAndOverlaps) {
    SoundSegment late = Tone(Waveform::Sine, 440, 440, 0.1f);
    late.start = 0.5f;
    // An explicit 0 lays this segment over the first one; left unset it would follow it and make
    // the sound longer.
    SoundSegment overlapping = Tone(Waveform::Saw, 300, 300, 0.05f);
    overlapping.start = 0.0f;
    struct Case {
        const char* label;
        SoundRecipe recipe;
        float length;
    };
    // The length is the latest end of any segment. "sum" ends at 0.2 s because the overlapping
    // 0.05 s lies inside the first tone; "after a late one" is 0.5 + 0.1 + 0.1 = 0.7 s, since a
    // segment without a start follows the one before it, wherever that ended.
    const Case cases[] = {
        {"one", Recipe({Tone(Waveform::Sine, 440, 440, 0.2f)}), 0.2f},
        {"sequence", Recipe({Tone(Waveform::Sine, 440, 440, 0.1f), Tone(Waveform::Square, 220, 220, 0.25f)}), 0.35f},
        {"late start", Recipe({late}), 0.6f},
        {"sum", Recipe({Tone(Waveform::Sine, 440, 440, 0.2f), overlapping}), 0.2f},
        {"after a late one", Recipe({late, Tone(Waveform::Noise, 1000, 1000, 0.1f)}), 0.7f},
        {"other rate", Recipe({Tone(Waveform::Triangle, 440, 440, 0.3f)}, 44100), 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const AudioClip clip = Synthesise(c.recipe);
        EXPECT_EQ(clip.name, "test");
        EXPECT_EQ(clip.sampleRate, c.recipe.sampleRate);
        EXPECT_NEAR(clip.Length(), c.length, 1.5f / static_cast<float>(c.recipe.sampleRate));
        for (float s : clip.samples) ASSERT_TRUE(s >= -1.0f && s <= 1.0f) << s;
    }
    const AudioClip delayed = Synthesise(Recipe({late}));
    // Sample 11025 is 0.5 s at 22050 Hz; the gap before the late start must be exact silence.
    EXPECT_EQ(Peak(delayed.samples, 0, 11025), 0.0f);
    EXPECT_GT(Peak(delayed.samples, 11025, delayed.samples.size()), 0.5f);
}

TEST(Synthesiser, EveryWaveformSoundsAtItsFrequency) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SCOPED_TRACE(static_cast<int>(w));
        const AudioClip clip = Synthesise(Recipe({Tone(w, 441, 441, 1.0f)}, 44100));
        // At 44100 Hz a cycle of 441 Hz is exactly 100 samples. One crossing may be missing, as
        // the first cycle has no negative sample before it.
        EXPECT_NEAR(RisingZeroCrossings(clip.samples, 0, clip.samples.size()), 441, 1);
        EXPECT_GT(Peak(clip.samples, 0, clip.samples.size()), 0.99f);
    }
}

TEST(Synthesiser, SlidesEvenlyInOctaves) {
    // Sliding evenly in octaves gives about 433 cycles; a slide even in hertz would average 500 Hz
    // and give 500.
    const AudioClip clip = Synthesise(Recipe({Tone(Waveform::Sine, 200, 800, 1.0f)}, 44100));
    // Cycles of a pitch that doubles each half second: the integral of 200 * 4^t over one second.
    EXPECT_NEAR(RisingZeroCrossings(clip.samples, 0, clip.samples.size()), 600.0 / std::log(4.0), 1.5);
    const std::size_t tenth = clip.samples.size() / 10;
    const int early = RisingZeroCrossings(clip.samples, 0, tenth);
    const int late = RisingZeroCrossings(clip.samples, clip.samples.size() - tenth, clip.samples.size());
    // The two windows lie 0.9 s apart, so the pitch has grown by 4^0.9, about 3.5 times: roughly
    // 21 cycles against 75.
    EXPECT_NEAR(static_cast<double>(late) / early, std::pow(4.0, 0.9), 0.25);
}

TEST(Synthesiser, EnvelopeAndVolumesShapeTheLoudness) {
    SoundSegment tone = Tone(Waveform::Sine, 440, 440, 1.0f);
    tone.attack = 0.2f;
    tone.decay = 0.2f;
    tone.volume = 0.8f;
    SoundRecipe recipe = Recipe({tone});
    recipe.volume = 0.5f;
    const AudioClip clip = Synthesise(recipe);
    const std::size_t rate = 22050;
    EXPECT_EQ(clip.samples[0], 0.0f);
    // Ten milliseconds into a 0.2 s attack the envelope has reached about 0.05 of the full level,
    // hence the limit of 0.06. The last ten milliseconds mirror this.
    EXPECT_LT(Peak(clip.samples, 0, rate / 100), 0.4f * 0.06f);
    // Between 0.4 and 0.6 s neither attack nor decay is at work, leaving segment volume times
    // recipe volume: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(Peak(clip.samples, rate * 4 / 10, rate * 6 / 10), 0.4f, 1e-3f);
    EXPECT_LT(Peak(clip.samples, clip.samples.size() - rate / 100, clip.samples.size()), 0.4f * 0.06f);
}

TEST(Synthesiser, EnvelopeLongerThanTheToneIsShared) {
    // A square wave has the same magnitude throughout, so the largest sample shows where the
    // envelope peaks.
    SoundSegment tone = Tone(Waveform::Square, 100, 100, 0.1f);
    tone.attack = 0.3f;
    tone.decay = 0.1f;
    const AudioClip clip = Synthesise(Recipe({tone}));
    // Attack gets three quarters of the tone, so the peak falls at 0.075 s.
    const auto peakAt = std::max_element(clip.samples.begin(), clip.samples.end(),
                                         [](float a, float b) { return std::fabs(a) < std::fabs(b); });
    EXPECT_NEAR(static_cast<float>(peakAt - clip.samples.begin()) / 22050.0f, 0.075f, 0.002f);
    EXPECT_GT(std::fabs(*peakAt), 0.95f);
}

TEST(Synthesiser, LoudSumsAreClippedToFullScale) {
    // Both copies sound at once and in step, so the raw sum would reach 2.
    SoundSegment a = Tone(Waveform::Square, 100, 100, 0.2f), b = a;
    b.start = 0.0f;
    const AudioClip clip = Synthesise(Recipe({a, b}));
    EXPECT_EQ(Peak(clip.samples, 0, clip.samples.size()), 1.0f);
}

TEST(Synthesiser, SameRecipeGivesTheSameSamples) {
    const SoundRecipe recipe = Recipe({Tone(Waveform::Noise, 3000, 500, 0.3f), Tone(Waveform::Saw, 300, 90, 0.2f)});
    const AudioClip first = Synthesise(recipe);
    const AudioClip second = Synthesise(recipe);
    EXPECT_EQ(first.samples, second.samples);

    // Noise is noise: it changes sign often and is not stuck on one value.
    const std::size_t noiseEnd = 22050 * 3 / 10;
    int changes = 0;
    // Adds 1 whenever two neighbouring samples differ in sign. The noise comes first in the
    // recipe, so the range up to noiseEnd holds none of the saw.
    for (std::size_t i = 1; i < noiseEnd; ++i) changes += (first.samples[i - 1] < 0) != (first.samples[i] < 0);
    EXPECT_GT(changes, 200);
    EXPECT_GT(Peak(first.samples, 0, noiseEnd), 0.5f);
}

TEST(Synthesiser, BadRecipeGivesASilentClipAndNamesTheField) {
    // The first segment is valid, yet it must not be heard either: one bad segment silences the
    // whole clip.
    SoundRecipe recipe = Recipe({Tone(Waveform::Sine, 440, 440, 0.1f), Tone(Waveform::Sine, 440, 440, -2.0f)});
    recipe.name = "shoot";
    Log::StartCapture();
    const AudioClip clip = Synthesise(recipe);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(clip.name, "shoot");
    EXPECT_TRUE(clip.samples.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound shoot: segments[1].duration: must be from 0"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
