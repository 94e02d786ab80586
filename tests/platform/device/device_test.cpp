/*
 * Checks which vibrator Device hands out and which world it belongs to. Each world starts with a
 * default that logs its calls and reports no support, unless a vibrator was installed before any
 * world existed; then the next world made takes it. Calls that don't name a world go to the newest
 * one.
 */
#include "platform/device/device.hpp"

#include "platform/device/recording_vibration.hpp"

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Device, DesktopDefaultIsTheLoggingVibratorWithoutSupport) {
    World world;
    EXPECT_FALSE(Device::vibration().IsSupported());
    Log::StartCapture();
    Device::vibration().Vibrate(50);
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("50 ms"), std::string::npos) << lines[0];
}

TEST(Device, InstalledVibratorReceivesTheCallsAndNullptrRestoresTheDefault) {
    World world;
    auto recording = std::make_unique<RecordingVibration>();
    // SetVibration takes ownership, so a plain pointer is kept for looking at the recorded calls.
    // It is used only until the vibrator is replaced.
    RecordingVibration* installed = recording.get();
    Device::SetVibration(std::move(recording));
    EXPECT_EQ(&Device::vibration(), installed);
    EXPECT_TRUE(Device::vibration().IsSupported());
    Device::vibration().Vibrate(25);
    Device::vibration().VibrateDefault();
    // The flag marks a default vibration, which carries no duration and is recorded with 0.
    EXPECT_EQ(installed->calls, (std::vector<VibrationCall>{{false, 25}, {true, 0}}));

    Device::SetVibration(nullptr);
    EXPECT_FALSE(Device::vibration().IsSupported());
}

TEST(Device, EachWorldHasItsOwnVibratorAndOneInstalledBeforeAnyWorldGoesToTheNext) {
    auto early = std::make_unique<RecordingVibration>();
    RecordingVibration* installedEarly = early.get();
    Device::SetVibration(std::move(early));
    {
        World first;
        World second;
        EXPECT_FALSE(Device::vibration().IsSupported()) << "the current world is the newer one";
        // The early vibrator went to the first world made, and making a second one neither moved
        // nor shared it.
        EXPECT_EQ(&Device::vibration(first), installedEarly);
        Device::vibration().Vibrate(10);
        // The call above went to the second world's default, so nothing reached the first world's
        // recorder.
        EXPECT_TRUE(installedEarly->calls.empty());
    }
    World later;
    EXPECT_FALSE(Device::vibration().IsSupported()) << "nothing is left over from the worlds before";
}

}  // namespace
}  // namespace engine
