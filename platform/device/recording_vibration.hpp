// A vibrator for tests and headless runs: it records every call in order and buzzes nothing.
#pragma once

#include "platform/device/vibration.hpp"

#include <vector>

namespace engine {

struct VibrationCall {
    bool isDefault = false;     ///< VibrateDefault rather than a timed Vibrate
    long long milliseconds = 0; ///< the duration asked for; 0 for a default vibration

    bool operator==(const VibrationCall&) const = default;
};

class RecordingVibration : public Vibration {
public:
    explicit RecordingVibration(bool supported = true) : supported(supported) {}

    bool IsSupported() const override { return supported; }
    // Calls are recorded even on an unsupported device, so a test sees a caller that forgot to ask.
    void Vibrate(long long milliseconds) override { calls.push_back({false, milliseconds}); }
    void VibrateDefault() override { calls.push_back({true, 0}); }

    bool supported;
    std::vector<VibrationCall> calls;
};

}  // namespace engine
