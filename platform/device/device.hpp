// Where the game finds the device's services. Backends and tests install their own.
#pragma once

#include "platform/device/vibration.hpp"

#include <memory>

namespace engine {

class Device {
public:
    // The installed vibrator; until one is installed, the platform's own.
    static Vibration& vibration();
    // Installs a vibrator; nullptr puts the platform's own back.
    static void SetVibration(std::unique_ptr<Vibration> vibration);
};

}  // namespace engine
