/*
 * Checks that an audio source drives a voice in the world's mixer as frames pass: it starts by
 * itself or by a call, follows volume changes, loops, and stops.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"

using namespace engine;

namespace {

// The sample count comes from the clip's own default rate, so the length holds whatever that rate
// is.
std::shared_ptr<const AudioClip> Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(clip->sampleRate)), 0.1f);
    return clip;
}

TEST(AudioSource, PlaysOnItsFirstFrameAndEndsWithItsClip) {
    World world;
    HeadlessBackend backend(world, 0.1f);
    auto& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = Clip(0.5f);
    source.playOnAwake = true;  // set after adding, as a table fills it
    EXPECT_FALSE(source.isPlaying());
    backend.Step();
    EXPECT_TRUE(source.isPlaying());
    // One frame more than the clip needs, to absorb rounding in the summed frame times.
    backend.RunFor(0.6f);
    EXPECT_FALSE(source.isPlaying()) << "half a second of clip is over";
}

TEST(AudioSource, VolumeFollowsWhilePlayingAndLoopsRunUntilStopped) {
    World world;
    HeadlessBackend backend(world, 0.1f);
    auto& source = world.CreateObject("Music").AddComponent<AudioSource>();
    source.clip = Clip(0.2f);
    source.loop = true;
    source.Play();
    source.SetVolume(0.25f);
    const Mixer& mixer = world.Get<AudioSystem>().mixer();
    // Five times the clip's length, so without looping the source would have ended.
    backend.RunFor(1);
    EXPECT_TRUE(source.isPlaying());
    // Voice 1 is the first voice this fresh world's mixer hands out.
    EXPECT_FLOAT_EQ(0.25f, mixer.VoiceVolume(1));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying()) << "no clip, nothing plays";
}

}  // namespace
