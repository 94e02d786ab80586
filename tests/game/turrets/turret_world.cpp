/*
 * Registers templates that are built in code, so that turrets and the things they spawn can be
 * loaded by name without any asset. The constructor sets the three static instances and then
 * registers the templates, which has to come before Tower can clone one. Step advances the
 * headless backend, and Count and Shots then read the outcome from the world's object list by
 * name. The instances are shared by the whole process, so two of these worlds must not be alive at
 * once.
 */
#include "tests/game/turrets/turret_world.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

#include "game/turrets/fire_script.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/turrets/pink_tower.hpp"
#include "game/turrets/purple_tower.hpp"
#include "game/turrets/tower_script.hpp"
#include "game/turrets/turret_colours.hpp"
#include "game/waves/enemy.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"
#include "tests/support/game_world_parts.hpp"

using namespace engine;

namespace {

// Indexed by colour like the names below, not by the digit in the tag: purple, index 1, fires
// "Ball3" and green, index 2, fires "Ball2".
constexpr std::string_view kProjectileTags[] = {"Ball", "Ball3", "Ball2", "Ball4"};
constexpr std::string_view kColourNames[] = {"Red", "Purple", "Green", "Pink"};
constexpr std::string_view kEffects[] = {"RedDead", "PurpleDead", "GreenDead", "areaRed", "areaPurple", "areaGreen"};

// The position is local to the parent, so a muzzle or part keeps its offset wherever the turret is
// placed.
GameObject& Child(GameObject& parent, std::string name, glm::vec3 at) {
    GameObject& child = parent.world().CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

template <class T>
void BuildTestTurret(GameObject& root) {
    root.layer = kIgnoreRaycastLayer;
    auto& range = root.AddComponent<SphereCollider>();
    // A trigger notices minions without blocking them. With a radius of 5, kInside at distance 3
    // falls within it and kOutside at distance 30 does not.
    range.isTrigger = true;
    range.radius = kRange;
    Child(root, "Muzzle", {0, 2, 1});
    T& turret = root.AddComponent<T>();
    // The branch is dropped at compile time for the other colours, so their components need no
    // leftPart or rightPart.
    if constexpr (std::is_same_v<T, PurpleTower>) {
        Child(root, "RightMuzzle", {1, 2, 1});
        turret.leftPart = Child(root, "LeftPart", {-1, 1, 0});
        turret.rightPart = Child(root, "RightPart", {1, 1, 0});
    }
    turret.razeFooter = Child(root, "Footer", {0, 0, 0});
    // Hidden from the start, so a test that finds the footer active knows that the turret switched
    // it on.
    turret.razeFooter->SetActive(false);
    turret.range = Child(root, "Range", {0, 0, 0});
    turret.range->SetActive(false);
}

void Register(World& world, std::string name, std::function<void(GameObject&)> build) {
    // The quaternion is written w first, so {1, 0, 0, 0} means no rotation.
    world.resources().Register({std::move(name), {}, {1, 0, 0, 0}, glm::vec3(1), std::move(build)});
}

void RegisterTemplates(World& world) {
    Register(world, TurretTemplate(0), BuildTestTurret<TowerScript>);
    Register(world, TurretTemplate(1), BuildTestTurret<PurpleTower>);
    Register(world, TurretTemplate(2), BuildTestTurret<GreenTower>);
    Register(world, TurretTemplate(3), BuildTestTurret<PinkTower>);
    for (std::size_t c = 0; c < kTurretColours.size(); ++c) {
        // The tag is captured by value because the builder runs after the loop has ended. It is a
        // view of a string literal, so it stays valid.
        Register(world, std::string(kTurretColours[c].colour->projectileTemplate), [tag = kProjectileTags[c]](GameObject& root) {
            root.tag = tag;
            auto& body = root.AddComponent<SphereCollider>();
            body.isTrigger = true;
            body.radius = 0.3f;
            root.AddComponent<FireScript>();
        });
        Register(world, std::string(kTurretColours[c].colour->wreck), {});
    }
    for (std::string_view name : kEffects) Register(world, std::string(name), {});
}

}  // namespace

// Rounds to the nearest frame, so 0.25 s gives 16. It counts in kTurretFrame, so the result does
// not fit a world made with another frameTime.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kTurretFrame)); }

std::string TurretTemplate(std::size_t colour) { return "Test" + std::string(kColourNames[colour]); }

// Members are initialised in the order the class declares them. The backend needs the world, and
// level and build need the object that game sits on, so that order must be kept.
TurretWorld::TurretWorld(int levelNumber, float frameTime)
    : backend(world, frameTime),
      game(Managers(world).AddComponent<GameManager>()),
      level(game.gameObject().AddComponent<LevelManager>()),
      build(game.gameObject().AddComponent<BuildTurret>()) {
    GameManager::instance = game;
    LevelManager::instance = level;
    BuildTurret::instance = build;
    game.level = levelNumber;
    RegisterTemplates(world);
}

// The instances are static and outlive this world. They are cleared here, before the members are
// destroyed, so that no later test finds the old managers.
TurretWorld::~TurretWorld() {
    GameManager::instance.Reset();
    LevelManager::instance.Reset();
    BuildTurret::instance.Reset();
}

// The colour indexes the name table unchecked, so it must be 0 to 3.
GameObject& TurretWorld::Tower(std::size_t colour, glm::vec3 at) {
    return *Instantiate(world.resources().Load(TurretTemplate(colour)), at, {1, 0, 0, 0});
}

GameObject& TurretWorld::Minion(std::string_view tag, glm::vec3 at, bool enemy) {
    GameObject& minion = world.CreateObject(std::string(tag));
    minion.tag = tag;
    minion.transform().SetPosition(at);
    minion.AddComponent<SphereCollider>().radius = 0.5f;
    if (enemy) minion.AddComponent<Enemy>();
    return minion;
}

void TurretWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) backend.Step();
}

int TurretWorld::Count(std::string_view name) const {
    // Destroyed objects can still be in the list, so they have to be filtered out by hand.
    return static_cast<int>(std::count_if(world.objects().begin(), world.objects().end(),
                                          [name](const auto& o) { return o->name == name && !o->destroyed(); }));
}

std::vector<GameObject*> TurretWorld::Shots(std::string_view projectile) const {
    const std::string name = std::string(projectile) + "(Clone)";
    std::vector<GameObject*> shots;
    for (const auto& o : world.objects())
        if (o->name == name && !o->destroyed()) shots.push_back(o.get());
    return shots;
}

std::array<GameObject*, 4> QueueOf(const GameObject& turret) {
    // Starts as all nullptr, which is also the result for an object without a turret component.
    std::array<GameObject*, 4> queue{};
    WithTurret(turret, [&queue](auto& t) {
        queue = {t.target.get(), t.target2.get(), t.target3.get(), t.target4.get()};
    });
    return queue;
}
