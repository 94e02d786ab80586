#include "platform/device/device.hpp"

#include "platform/device/recording_vibration.hpp"

#include "platform/core/log.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DeviceTest : public testing::Test {
protected:
    void TearDown() override { Device::SetVibration(nullptr); }
};

TEST_F(DeviceTest, DesktopDefaultIsTheLoggingVibratorWithoutSupport) {
    EXPECT_FALSE(Device::vibration().IsSupported());
    Log::StartCapture();
    Device::vibration().Vibrate(50);
    const std::vector<std::string> lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("50 ms"), std::string::npos) << lines[0];
}

TEST_F(DeviceTest, InstalledVibratorReceivesTheCallsAndNullptrRestoresTheDefault) {
    auto recording = std::make_unique<RecordingVibration>();
    RecordingVibration* installed = recording.get();
    Device::SetVibration(std::move(recording));
    EXPECT_EQ(&Device::vibration(), installed);
    EXPECT_TRUE(Device::vibration().IsSupported());
    Device::vibration().Vibrate(25);
    Device::vibration().VibrateDefault();
    EXPECT_EQ(installed->calls, (std::vector<VibrationCall>{{false, 25}, {true, 0}}));

    Device::SetVibration(nullptr);
    EXPECT_FALSE(Device::vibration().IsSupported());
}

}  // namespace
}  // namespace engine
