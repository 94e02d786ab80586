/*
 * Tests the mixer in two halves: how voices live in game time, and what they sound like when
 * rendered. Play hands out a voice id, Advance moves the voices on and ends those past their clip,
 * and Render adds samples to a buffer from where the voices stand. Rendering does not move them,
 * so the tests can render the same moment repeatedly and set the place with Advance alone.
 */
#include "platform/audio/mixer.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The name turns up in the log lines checked below, so changing it breaks those checks.
std::shared_ptr<const AudioClip> Clip(float seconds, int rate = 22050) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.25f);
    return clip;
}

// Frames until the voice has ended, at most limit.
int FramesPlayed(Mixer& mixer, VoiceId voice, int limit) {
    int frames = 0;
    // The limit keeps the loop finite for a looping voice, which would otherwise never end.
    while (mixer.IsPlaying(voice) && frames < limit) {
        mixer.Advance(kFrame);
        ++frames;
    }
    return frames;
}

TEST(Mixer, VoiceEndsAfterClipLengthOverPitch) {
    struct Case {
        float length;
        float pitch;
        int frames;  ///< the first frame at whose end the voice has finished
    };
    // Frames are length / pitch * 60: 0.25 s at pitch 1.5 gives 10. A clip shorter than a frame
    // still takes one.
    const Case cases[] = {{1.0f, 1.0f, 60}, {1.0f, 2.0f, 30}, {1.0f, 0.5f, 120}, {0.25f, 1.5f, 10}, {0.01f, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
        Mixer mixer;
        const VoiceId voice = mixer.Play(Clip(c.length), 1.0f, c.pitch, false);
        ASSERT_NE(voice, kNoVoice);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        // One frame of slack, as the sixtieths are summed in floating point.
        EXPECT_NEAR(FramesPlayed(mixer, voice, 1000), c.frames, 1);
    }
}

TEST(Mixer, LoopingVoicePlaysUntilStopped) {
    Mixer mixer;
    // At pitch 3 the clip lasts a thirtieth of a second, two frames, so 600 frames go through it
    // about 300 times.
    const VoiceId voice = mixer.Play(Clip(0.1f), 1.0f, 3.0f, true);
    EXPECT_EQ(FramesPlayed(mixer, voice, 600), 600);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, VoicesAreIndependent) {
    Mixer mixer;
    const VoiceId shortVoice = mixer.Play(Clip(0.5f), 1.0f, 1.0f, false);
    const VoiceId longVoice = mixer.Play(Clip(2.0f), 1.0f, 1.0f, false);
    const VoiceId stopped = mixer.Play(Clip(2.0f), 1.0f, 1.0f, false);
    EXPECT_NE(shortVoice, longVoice);
    mixer.Stop(stopped);
    // A single long advance ends the half-second voice and leaves the two-second one halfway.
    mixer.Advance(1.0f);
    EXPECT_FALSE(mixer.IsPlaying(shortVoice));
    EXPECT_TRUE(mixer.IsPlaying(longVoice));
    EXPECT_FALSE(mixer.IsPlaying(stopped));
    EXPECT_FALSE(mixer.IsPlaying(kNoVoice));
    // An id that was never handed out counts as not playing, just like the id for no voice.
    EXPECT_FALSE(mixer.IsPlaying(longVoice + 100));
}

// Volumes outside 0..1 are pulled to the nearer limit with a log line. Volume 0 is valid: the
// voice goes on silently and is not ended.
TEST(Mixer, VolumesAreKeptAndRepaired) {
    Mixer mixer;
    Log::StartCapture();
    const VoiceId voice = mixer.Play(Clip(1.0f), 0.7f, 1.0f, false);
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(voice), 0.7f);
    mixer.SetVolume(voice, 0.0f);
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(voice), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetVolume(voice, 1.5f);
    EXPECT_FLOAT_EQ(mixer.VoiceVolume(voice), 1.0f);
    mixer.SetMasterVolume(-0.5f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.0f);
    mixer.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.25f);
    const auto lines = Log::StopCapture();
    // Two lines for two bad values, so the valid 0.7, 0 and 0.25 were accepted without a word.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "voice " + std::to_string(voice) + ": volume 1.5 is out of 0..1; using 1");
    EXPECT_EQ(lines[1], "master: volume -0.5 is out of 0..1; using 0");
}

TEST(Mixer, BadPlaysAreReported) {
    Mixer mixer;
    Log::StartCapture();
    // Asked to loop, but a clip without samples gets no voice at all, unlike the bad pitch below,
    // which is replaced by 1 and played.
    const VoiceId empty = mixer.Play(std::make_shared<AudioClip>(AudioClip{"nothing", 22050, {}}), 1.0f, 1.0f, true);
    const VoiceId stalled = mixer.Play(Clip(0.5f), 1.0f, 0.0f, false);
    mixer.Advance(-1.0f);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(empty, kNoVoice);
    EXPECT_TRUE(mixer.IsPlaying(stalled));
    // Half a second at pitch 1 is 30 frames. It also shows that the negative advance moved nothing
    // back: a second more would have made 90.
    EXPECT_NEAR(FramesPlayed(mixer, stalled, 1000), 30, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "clip nothing has no samples to play");
    EXPECT_EQ(lines[1], "clip beep: pitch 0 must be above 0; playing at 1");
    EXPECT_NE(lines[2].find("cannot go back -1 seconds"), std::string::npos) << lines[2];
}

// A clip whose samples are given one by one, at 1000 samples a second so that places are easy to count.
std::shared_ptr<const AudioClip> Samples(std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "steps";
    clip->sampleRate = 1000;
    clip->samples = std::move(samples);
    return clip;
}

std::vector<float> Rendered(const Mixer& mixer, std::size_t count, int rate = 1000) {
    // Render adds to its buffer, so it has to begin at zero for the result to be the mix alone.
    std::vector<float> out(count, 0.0f);
    mixer.Render(out, rate);
    return out;
}

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& expected) {
    // A fatal check leaves only this helper, but it does keep the loop from reading past the
    // shorter vector.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6f) << "sample " << i;
}

TEST(MixerRender, EachVoiceIsReadAtItsPitchVolumeAndPlace) {
    struct Case {
        const char* what;
        float volume;
        float pitch;
        bool loop;
        float advance;  ///< seconds played before the render
        int rate;       ///< of the render
        std::vector<float> expected;
    };
    const std::vector<float> ramp{0.1f, 0.2f, 0.3f, 0.4f};
    // At twice the clip's rate each output sample moves half a clip sample, so values in between
    // are interpolated: 0.15 lies between 0.1 and 0.2. After the last sample the line runs to
    // silence, which gives 0.2 after 0.4. At pitch 2 every other sample is read, and the loop goes
    // from 0.4 straight to 0.1.
    const Case cases[] = {
        {"as it is, then silence at its end", 1.0f, 1.0f, false, 0.0f, 1000, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}},
        {"at half volume", 0.5f, 1.0f, false, 0.0f, 1000, {0.05f, 0.1f, 0.15f, 0.2f, 0, 0}},
        {"twice as fast", 1.0f, 2.0f, false, 0.0f, 1000, {0.1f, 0.3f, 0, 0}},
        {"at twice the clip's rate, between samples on the line", 1.0f, 1.0f, false, 0.0f, 2000,
         {0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.2f, 0}},
        {"from where game time has taken it", 1.0f, 1.0f, false, 0.002f, 1000, {0.3f, 0.4f, 0, 0}},
        {"round and round when looping", 1.0f, 1.0f, true, 0.003f, 1000, {0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer mixer;
        mixer.Play(Samples(ramp), c.volume, c.pitch, c.loop);
        // At 1000 samples a second, 0.002 s puts the voice on the third sample, 0.3.
        mixer.Advance(c.advance);
        ExpectSamples(Rendered(mixer, c.expected.size(), c.rate), c.expected);
    }
}

TEST(MixerRender, VoicesAddUpUnclippedUnderTheMasterVolume) {
    Mixer mixer;
    const VoiceId loud = mixer.Play(Samples({0.8f, 0.8f, 0.8f}), 1.0f, 1.0f, false);
    mixer.Play(Samples({0.7f, -0.7f}), 1.0f, 1.0f, false);
    // The first sum, 0.8 + 0.7 = 1.5, must not be cut at 1, and the third sample is the longer
    // voice alone.
    ExpectSamples(Rendered(mixer, 3), {1.5f, 0.1f, 0.8f});

    mixer.SetMasterVolume(0.5f);
    ExpectSamples(Rendered(mixer, 3), {0.75f, 0.05f, 0.4f});

    std::vector<float> out{1.0f, 1.0f};
    mixer.Render(out, 1000);
    SCOPED_TRACE("the mix is added to what is there");
    ExpectSamples(out, {1.75f, 1.05f});

    // The master volume is still 0.5, so the remaining voice gives 0.7 * 0.5 = 0.35.
    mixer.Stop(loud);
    ExpectSamples(Rendered(mixer, 3), {0.35f, -0.35f, 0});
}

TEST(MixerRender, SilentVoicesEndedVoicesAndNoVoicesAddNothing) {
    Mixer mixer;
    ExpectSamples(Rendered(mixer, 2), {0, 0});
    const VoiceId muted = mixer.Play(Samples({0.5f, 0.5f}), 0.0f, 1.0f, true);
    ExpectSamples(Rendered(mixer, 2), {0, 0});
    mixer.SetVolume(muted, 1.0f);
    ExpectSamples(Rendered(mixer, 2), {0.5f, 0.5f});  // turned up, it is heard again
    mixer.Stop(muted);
    mixer.Play(Samples({0.5f, 0.5f}), 1.0f, 1.0f, false);
    // Exactly the length of the two samples; reaching the end already counts as ended.
    mixer.Advance(0.002f);
    ExpectSamples(Rendered(mixer, 2), {0, 0});  // played to its end
    ExpectSamples(Rendered(mixer, 0), {});
}

}  // namespace
}  // namespace engine
