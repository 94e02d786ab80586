// Frame time and game time of the current world, read the way game code reads them.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    float deltaTime = 0;    ///< seconds the current frame advances game time by
    double time = 0;        ///< seconds of game time since the world began
    std::uint64_t frameCount = 0;
};

class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static std::uint64_t frameCount();
};

}  // namespace engine
