// Frame time and game time of the current world, read the way game code reads them.
#pragma once

#include <cstdint>

namespace engine {

// How far apart two moments of game time may be and still count as the same moment: the clock adds
// float frame times to a double, so a wait, a delayed destroy and a tween of equal length must meet within it.
inline constexpr double kTimeTolerance = 1e-6;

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
