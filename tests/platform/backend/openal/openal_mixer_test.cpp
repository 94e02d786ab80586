#include <gtest/gtest.h>

#include "platform/backend/openal/openal_mixer.hpp"
#include "platform/core/log.hpp"

using namespace engine;

namespace {

// Runs on whatever this machine has: a real device plays and stops a voice; none says so once and gives no mixer.
TEST(OpenAlMixer, PlaysOnADeviceOrSaysThereIsNone) {
    Log::StartCapture();
    auto mixer = OpenAlMixer::Open();
    const auto lines = Log::StopCapture();
    if (!mixer) {
        ASSERT_EQ(1u, lines.size());
        EXPECT_NE(std::string::npos, lines[0].find("runs silent"));
        return;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(22050, 0.2f);
    const VoiceId voice = mixer->Play(clip, 0.5f, 1, true);
    ASSERT_NE(kNoVoice, voice);
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->SetVolume(voice, 0);
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    mixer->Advance(0.1f);
}

}  // namespace
