// The browser's vibrator, through navigator.vibrate; most desktop browsers and iPhones have none.
#pragma once

#include "platform/device/vibration.hpp"

namespace engine {

class World;

class WebVibration : public Vibration {
public:
    bool IsSupported() const override;
    void Vibrate(long long milliseconds) override;
    void VibrateDefault() override;
};

// Makes the browser's vibrator the world's; the web build calls this once it has made its world.
void InstallWebVibration(World& world);

}  // namespace engine
