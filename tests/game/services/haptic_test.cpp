/*
 * Checks which vibration, if any, each haptic operation sends to the device. A recording vibration
 * installed in Device stands in for the hardware and keeps the calls, which are compared with a
 * table of expected ones. The same table is run against a supported device, an unsupported one,
 * and the stored setting both off and on. Further tests cover when the bridge is set up and what
 * happens when the setting changes during play.
 */
#include "game/services/haptic.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/flow/data_manager.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/device/device.hpp"
#include "platform/device/recording_vibration.hpp"
#include "tests/support/world_memory_store.hpp"

using namespace engine;

namespace {

class HapticTest : public testing::Test {
protected:
    // The bridge state is static and outlives a test, so it is cleared on both sides. Otherwise
    // the IsBridgeSetUp checks would depend on which test ran before.
    HapticTest() { Haptic::ResetBridge(); }
    ~HapticTest() override { Haptic::ResetBridge(); }

    RecordingVibration& Install(bool supported) {
        auto recording = std::make_unique<RecordingVibration>(supported);
        // The reference is taken before the move, because the pointer is empty afterwards. Device
        // owns the recording from then on.
        RecordingVibration& made = *recording;
        Device::SetVibration(std::move(recording));
        return made;
    }

    // The stored vibration setting, as the first scene's DataManager reads it.
    void StoreVibration(bool on) {
        // The value has to be in the store before the DataManager is created, since the component
        // reads it as it starts.
        store->SetInt(DataManager::VIBRATION_DATA, on ? 1 : 0);
        world.CreateObject("DataManager").AddComponent<DataManager>();
    }

    // The store is built on the world, so the world must stay declared first: it is then
    // constructed earlier and destroyed later.
    World world;
    WorldMemoryStore store{world};
};

struct Operation {
    const char* name;
    std::function<void()> call;
    std::vector<VibrationCall> expected;
};

// A timed vibration is recorded as {false, duration} and the default one as {true, 0}. A duration
// of zero is still passed on as a call, while the selection haptic sends none and so expects an
// empty list.
const Operation kOperations[] = {
    {"Light", Haptic::LightTaptic, {{false, 25}}},
    {"Medium", Haptic::MediumTaptic, {{false, 50}}},
    {"Heavy", Haptic::HeavyTaptic, {{false, 75}}},
    {"Duration", [] { Haptic::VibrateWithDuration(340); }, {{false, 340}}},
    {"DurationZero", [] { Haptic::VibrateWithDuration(0); }, {{false, 0}}},
    {"Success", Haptic::NotificationSuccessTaptic, {{false, 25}}},
    {"Warning", Haptic::NotificationWarningTaptic, {{false, 50}}},
    {"Error", Haptic::NotificationErrorTaptic, {{false, 75}}},
    {"Normal", Haptic::VibrateNormal, {{true, 0}}},
    {"Selection", Haptic::SelectionHaptic, {}},
};

class OperationTest : public HapticTest, public testing::WithParamInterface<Operation> {};

TEST_P(OperationTest, VibratesAsLongAsItsEventAsks) {
    RecordingVibration& device = Install(true);
    GetParam().call();
    EXPECT_EQ(device.calls, GetParam().expected);
}

TEST_P(OperationTest, AnUnsupportedDeviceGetsNothingAndNothingIsSetUp) {
    RecordingVibration& device = Install(false);
    GetParam().call();
    EXPECT_TRUE(device.calls.empty());
    EXPECT_FALSE(Haptic::IsBridgeSetUp());
}

TEST_P(OperationTest, NothingVibratesWhileTheStoredSettingIsOff) {
    RecordingVibration& device = Install(true);
    StoreVibration(false);
    GetParam().call();
    EXPECT_TRUE(device.calls.empty());
}

TEST_P(OperationTest, TheStoredSettingOnLetsItThrough) {
    RecordingVibration& device = Install(true);
    StoreVibration(true);
    GetParam().call();
    EXPECT_EQ(device.calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Haptic, OperationTest, testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HapticTest, TheBridgeIsSetUpByTimedVibrationsAndSelectionButNotTheDefaultBuzz) {
    Install(true);
    Haptic::VibrateNormal();
    EXPECT_FALSE(Haptic::IsBridgeSetUp()) << "the default vibration does not go through the bridge";
    Haptic::SelectionHaptic();
    EXPECT_TRUE(Haptic::IsBridgeSetUp());
    // Clears what the selection haptic set up, so that the next check can only pass through
    // MediumTaptic's own setup.
    Haptic::ResetBridge();
    Haptic::MediumTaptic();
    EXPECT_TRUE(Haptic::IsBridgeSetUp());
}

// The first call is dropped, not held back until the switch is on, so two heavy calls leave a
// single {false, 75}.
TEST_F(HapticTest, ASwitchTurnedBackOnVibratesAgain) {
    RecordingVibration& device = Install(true);
    StoreVibration(false);
    Haptic::HeavyTaptic();
    DataManager::instance->SetVibration(true);
    Haptic::HeavyTaptic();
    EXPECT_EQ(device.calls, (std::vector<VibrationCall>{{false, 75}}));
}

}  // namespace
