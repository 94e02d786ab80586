/*
 * Checks the two vibrators directly, without a world or Device. The recording one keeps each call
 * in a list and reports whatever support it was built with, while the logging one reports none and
 * writes a line for each call.
 */
#include "platform/device/log_vibration.hpp"
#include "platform/device/recording_vibration.hpp"

#include "platform/core/log.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RecordingVibrationTest, RecordsEveryCallInOrder) {
    RecordingVibration vibration;
    vibration.Vibrate(50);
    vibration.VibrateDefault();
    vibration.Vibrate(0);
    vibration.Vibrate(75);
    // Vibrate(0) is kept as {false, 0} and the default call as {true, 0}, so the flag is what
    // tells them apart when the duration is the same.
    const std::vector<VibrationCall> expected = {{false, 50}, {true, 0}, {false, 0}, {false, 75}};
    EXPECT_TRUE(vibration.IsSupported());
    EXPECT_EQ(vibration.calls, expected);
}

TEST(RecordingVibrationTest, UnsupportedDeviceSaysSoAndStillRecordsStrayCalls) {
    RecordingVibration vibration(false);
    EXPECT_FALSE(vibration.IsSupported());
    EXPECT_TRUE(vibration.calls.empty());
    // The support flag is only reported and doesn't filter calls, so a test can catch code that
    // vibrates without asking first.
    vibration.Vibrate(25);
    EXPECT_EQ(vibration.calls, (std::vector<VibrationCall>{{false, 25}}));
}

TEST(LogVibrationTest, HasNoVibratorAndLogsEachCall) {
    LogVibration vibration;
    EXPECT_FALSE(vibration.IsSupported());
    Log::StartCapture();
    vibration.Vibrate(75);
    vibration.VibrateDefault();
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("75 ms"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("default"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace engine
