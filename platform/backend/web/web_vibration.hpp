// The browser's vibrator, through navigator.vibrate; most desktop browsers and iPhones have none.
#pragma once

#include "platform/device/vibration.hpp"

namespace engine {

class WebVibration : public Vibration {
public:
    bool IsSupported() const override;
    void Vibrate(long long milliseconds) override;
    void VibrateDefault() override;
};

}  // namespace engine
