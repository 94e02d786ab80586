// Where the game finds the device's services. Each world has its own; backends and tests install theirs,
// and the calls without a world reach the current world's.
#pragma once

#include "platform/device/vibration.hpp"

#include <memory>

namespace engine {

class World;

class Device {
public:
    // The installed vibrator; until one is installed, one that only logs (a backend with a real one installs it).
    static Vibration& vibration();
    static Vibration& vibration(World& world);
    // Installs a vibrator; nullptr puts the logging one back. Installed while no world exists, the vibrator
    // waits for the next world made.
    static void SetVibration(std::unique_ptr<Vibration> vibration);
    static void SetVibration(World& world, std::unique_ptr<Vibration> vibration);
};

}  // namespace engine
