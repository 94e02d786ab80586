// What a simulated level ends with, as a JSON object or a line of text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

struct StoredProgress {
    int level = 1;
    int money = 0;
    int sound = 1;
    int vibration = 1;
};

// What the engine holds at a level's end: a scene reload must leave none of it behind.
struct EngineCounts {
    std::size_t objects = 0;    ///< game objects in the world
    std::size_t tweens = 0;     ///< running tweens
    std::size_t sequences = 0;  ///< running timed sequences
    std::size_t renderers = 0;  ///< entries of the render registry
    std::size_t handles = 0;    ///< live slots of the object registry (objects and their components)
};

struct LevelReport {
    int level = 0;
    int layout = 0;
    std::string outcome = "none";  ///< "won", "lost" or "none"
    double seconds = 0;            ///< game time from the scene load to the end of the run
    int money = 0;                 ///< in-level money at the end
    StoredProgress stored;
    int totalMinion = 0;
    std::array<int, 4> released{};  ///< red, purple, green, pink
    int killed = 0;
    int reachedQueen = 0;
    int slotsFilled = 0;
    std::array<int, 3> turrets{};  ///< standing at the end: red, purple, green
    bool bossReleased = false;
    int bossHealth = 0;
    std::string bossOutcome = "none";  ///< "none", "killed" or "reachedQueen"
    std::uint64_t seed = 0;
    EngineCounts engine;
};

nlohmann::json ToJson(const LevelReport& report);
std::string ToLine(const LevelReport& report);

}  // namespace app
