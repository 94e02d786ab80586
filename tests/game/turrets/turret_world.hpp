// A small world for the turret tests: the flow managers and the build controller set up by hand on an inactive
// object (so that only turrets, projectiles and minions run), one turret template a colour with a round range of
// kRange around its origin, the projectile, wreck and death-effect templates, and minions that stand where they
// are put.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/turrets/pink_tower.hpp"
#include "game/turrets/purple_tower.hpp"
#include "game/turrets/tower_script.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"

inline constexpr float kRange = 5;
// Frames of 1/64 s keep game time and the reload clocks exact in binary.
inline constexpr float kTurretFrame = 1.0f / 64;
// Whole frames in a span of game time.
int Frames(float seconds);
// A spot inside a turret at the origin's range, and one outside it.
inline constexpr glm::vec3 kInside{0, 0, 3};
inline constexpr glm::vec3 kOutside{0, 0, 30};

// Turret templates: "TestRed", "TestPurple", "TestGreen", "TestPink". Children in order: "Muzzle" at (0, 2, 1),
// purple's "RightMuzzle" at (1, 2, 1) and its "LeftPart" and "RightPart", then "Footer" and "Range" (hidden).
std::string TurretTemplate(std::size_t colour);

// Calls f with the turret component of whichever colour the object carries.
template <class F>
void WithTurret(const engine::GameObject& turret, F f) {
    if (auto* red = turret.GetComponent<TowerScript>()) f(*red);
    if (auto* purple = turret.GetComponent<PurpleTower>()) f(*purple);
    if (auto* green = turret.GetComponent<GreenTower>()) f(*green);
    if (auto* pink = turret.GetComponent<PinkTower>()) f(*pink);
}
// target to target4, empty slots as nullptr.
std::array<engine::GameObject*, 4> QueueOf(const engine::GameObject& turret);

class TurretWorld {
public:
    explicit TurretWorld(int levelNumber = 4, float frameTime = kTurretFrame);
    ~TurretWorld();
    TurretWorld(const TurretWorld&) = delete;
    TurretWorld& operator=(const TurretWorld&) = delete;

    // A clone of the colour's turret template (0 red, 1 purple, 2 green, 3 pink), not yet started.
    engine::GameObject& Tower(std::size_t colour, glm::vec3 at = {0, 0, 0});
    // A minion tagged for its colour ("RedEnemy", ...) with a solid collider; with an Enemy component it stands
    // still (there is no path) and dies to a projectile of its colour, without one it only stands.
    engine::GameObject& Minion(std::string_view tag, glm::vec3 at, bool enemy = false);
    void Step(int frames = 1);
    // Objects in the world with this name (clones are "<template>(Clone)"), destroyed ones left out.
    int Count(std::string_view name) const;
    // The live clones of a projectile template, in creation order.
    std::vector<engine::GameObject*> Shots(std::string_view projectile) const;

    engine::World world;
    engine::HeadlessBackend backend;
    GameManager& game;
    LevelManager& level;
    BuildTurret& build;
};
