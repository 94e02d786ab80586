// The desktop's vibrator: there is none, so calls only show up in the debug log.
#pragma once

#include "platform/device/vibration.hpp"

namespace engine {

class LogVibration : public Vibration {
public:
    bool IsSupported() const override { return false; }
    void Vibrate(long long milliseconds) override;
    void VibrateDefault() override;
};

}  // namespace engine
