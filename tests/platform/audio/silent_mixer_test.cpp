/*
 * Drives a SilentMixer by hand and checks the life of its voices. Play hands out an id, Advance
 * moves time on for the voices together, and IsPlaying and VoiceVolume read the state back by id.
 * Tests of bad input capture the log around the calls, because the mixer repairs or refuses such
 * values and says so in a line that is compared here.
 */
#include "platform/audio/silent_mixer.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The name matters: the log line expected for a bad pitch quotes "beep".
AudioClip Clip(float seconds, int rate = 22050) {
    AudioClip clip;
    clip.name = "beep";
    clip.sampleRate = rate;
    clip.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.25f);
    return clip;
}

// Frames until the voice has ended, at most limit.
int FramesPlayed(SilentMixer& mixer, VoiceId voice, int limit) {
    // A result equal to limit means that the voice was still going or ended on that very frame.
    // Other voices in the mixer move on too.
    int frames = 0;
    while (mixer.IsPlaying(voice) && frames < limit) {
        mixer.Advance(kFrame);
        ++frames;
    }
    return frames;
}

TEST(SilentMixer, VoiceEndsAfterClipLengthOverPitch) {
    struct Case {
        float length;
        float pitch;
        int frames;  ///< the first frame at whose end the voice has finished
    };
    // Frames are length / pitch * 60: 0.25 s at pitch 1.5 lasts 1/6 s, which is 10 frames. The
    // 0.01 s clip is shorter than a frame and still takes one.
    const Case cases[] = {{1.0f, 1.0f, 60}, {1.0f, 2.0f, 30}, {1.0f, 0.5f, 120}, {0.25f, 1.5f, 10}, {0.01f, 1.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " s at pitch " << c.pitch);
        SilentMixer mixer;
        const VoiceId voice = mixer.Play(Clip(c.length), 1.0f, c.pitch, false);
        ASSERT_NE(voice, kNoVoice);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        // One frame of slack, since adding up 1/60 in floats may land just before or after the
        // end.
        EXPECT_NEAR(FramesPlayed(mixer, voice, 1000), c.frames, 1);
    }
}

TEST(SilentMixer, LoopingVoicePlaysUntilStopped) {
    SilentMixer mixer;
    const VoiceId voice = mixer.Play(Clip(0.1f), 1.0f, 3.0f, true);
    // Unlooped, 0.1 s at pitch 3 would be over in 2 frames; this runs for ten seconds.
    EXPECT_EQ(FramesPlayed(mixer, voice, 600), 600);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(SilentMixer, VoicesAreIndependent) {
    SilentMixer mixer;
    const VoiceId shortVoice = mixer.Play(Clip(0.5f), 1.0f, 1.0f, false);
    const VoiceId longVoice = mixer.Play(Clip(2.0f), 1.0f, 1.0f, false);
    const VoiceId stopped = mixer.Play(Clip(2.0f), 1.0f, 1.0f, false);
    EXPECT_NE(shortVoice, longVoice);
    mixer.Stop(stopped);
    mixer.Advance(1.0f);
    EXPECT_FALSE(mixer.IsPlaying(shortVoice));
    EXPECT_TRUE(mixer.IsPlaying(longVoice));
    EXPECT_FALSE(mixer.IsPlaying(stopped));
    EXPECT_FALSE(mixer.IsPlaying(kNoVoice));
    // An id that was never handed out counts as not playing, just like kNoVoice.
    EXPECT_FALSE(mixer.IsPlaying(longVoice + 100));
}

TEST(SilentMixer, VolumesAreKeptAndRepaired) {
    SilentMixer mixer;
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
    // The volumes 0 and 0.25 are in range and log nothing, so two lines remain. Volume 0 mutes a
    // voice without ending it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "voice " + std::to_string(voice) + ": volume 1.5 is out of 0..1; using 1");
    EXPECT_EQ(lines[1], "master: volume -0.5 is out of 0..1; using 0");
}

TEST(SilentMixer, BadPlaysAreReported) {
    SilentMixer mixer;
    Log::StartCapture();
    const VoiceId empty = mixer.Play(AudioClip{"nothing", 22050, {}}, 1.0f, 1.0f, true);
    const VoiceId stalled = mixer.Play(Clip(0.5f), 1.0f, 0.0f, false);
    mixer.Advance(-1.0f);
    const auto lines = Log::StopCapture();
    EXPECT_EQ(empty, kNoVoice);
    EXPECT_TRUE(mixer.IsPlaying(stalled));
    // 0.5 s at the replacement pitch of 1 is 30 frames. The refused step of -1 s must leave the
    // position alone, or this count would be off.
    EXPECT_NEAR(FramesPlayed(mixer, stalled, 1000), 30, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "clip nothing has no samples to play");
    EXPECT_EQ(lines[1], "clip beep: pitch 0 must be above 0; playing at 1");
    EXPECT_NE(lines[2].find("cannot go back -1 seconds"), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace engine
