// Watches a level's world after every frame and counts what the game keeps no count of: the minions released per
// colour, and how each one left (killed, which leaves its colour's death effect where it dies; at the queen,
// after meeting the end trigger; or otherwise, by a destroyer volume or the money charge).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/waves/enemy.hpp"
#include "game/waves/stick_man.hpp"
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
    // Looks only at the objects made since the last call: the world keeps its objects in the order they were made.
    void Observe(engine::World& world);

    const LevelCounts& counts() const { return counts_; }
    // Minions in the scene after the last frame observed.
    int minionsPresent() const { return static_cast<int>(tracked_.size()); }

private:
    struct Tracked {
        engine::Ref<engine::GameObject> object;
        engine::Ref<Enemy> enemy;
        engine::Ref<StickMan> stickMan;
        std::size_t colour = 0;
        bool metEndTrigger = false;
    };
    // Where the objects made since the last call begin in the world's list.
    std::size_t FirstNew(const std::vector<std::unique_ptr<engine::GameObject>>& objects) const;
    // Counts a new object if it is a released minion, a death effect or the boss.
    void Meet(engine::GameObject& object, std::array<int, 4>& newDeaths);
    // Follows the boss's health, and tells how it left once it is gone.
    void WatchBoss(engine::World& world);

    LevelCounts counts_;
    std::vector<Tracked> tracked_;                          // minions present, in the order they were made
    std::vector<engine::Ref<engine::GameObject>> effects_;  // death effects present, in the order they were made
    engine::Ref<engine::GameObject> newest_;                // the world's last object at the last call
    engine::Ref<engine::GameObject> boss_;
};

}  // namespace app
