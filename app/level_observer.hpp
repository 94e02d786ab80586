// Watches a level's world after every frame and counts what the game keeps no count of: the minions released per
// colour, and how each one left (killed, which leaves its colour's death effect where it dies; at the queen,
// after meeting the end trigger; or otherwise, by a destroyer volume or the money charge).
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace engine {
class World;
}

namespace app {

struct LevelCounts {
    std::array<int, 4> released{};  ///< by colour slot: red, purple, green, pink
    int killed = 0;
    int reachedQueen = 0;
    int removedOtherwise = 0;
    bool bossReleased = false;
    int bossHealth = 0;  ///< as last seen; 0 once it has been shot dead
    // How the boss left: "none" (no boss, or still in the scene), "killed" or "reachedQueen".
    const char* bossOutcome = "none";
};

class LevelObserver {
public:
    void Observe(engine::World& world);

    const LevelCounts& counts() const { return counts_; }
    // Minions in the scene after the last frame observed.
    int minionsPresent() const { return static_cast<int>(tracked_.size()); }

private:
    struct Tracked {
        engine::Ref<engine::GameObject> object;
        std::size_t colour = 0;
        bool metEndTrigger = false;
    };
    // Marks an object as met; false when it had been met before.
    bool FirstSight(const engine::GameObject& object);
    void WatchBoss(engine::World& world);

    LevelCounts counts_;
    std::vector<Tracked> tracked_;
    engine::Ref<engine::GameObject> boss_;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen_;  // slot and generation of every object counted
};

}  // namespace app
