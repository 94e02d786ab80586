// A vibrator for headless runs: it buzzes nothing and keeps nothing, however long the run.
#pragma once

#include "platform/device/vibration.hpp"

namespace engine {

class SilentVibration : public Vibration {
public:
    bool IsSupported() const override { return true; }
    void Vibrate(long long) override {}
    void VibrateDefault() override {}
};

}  // namespace engine
