/*
 * Builds the small game world shared by the wave tests: managers, object templates, and helpers
 * that place a road, a queen, minions, trigger volumes, a boss or a camera. The WavesWorld
 * constructor publishes the managers through their static instances and registers the templates,
 * so both are ready before any frame runs; the destructor clears the instances again. The counting
 * helpers read the results back from the world's objects and from the recorded vibrations.
 * MinionWorld adds a road, a queen and starting figures for tests that follow a single minion.
 */
#include "tests/game/waves/waves_world.hpp"

#include <algorithm>
#include <memory>

#include "game/turrets/camera_manager.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/waves/boss.hpp"
#include "game/waves/enemy.hpp"
#include "game/waves/health_bar.hpp"
#include "game/waves/stick_man.hpp"
#include "platform/device/device.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/image.hpp"
#include "tests/support/game_world_parts.hpp"

using namespace engine;

namespace {

constexpr std::string_view kEffects[] = {"RedDead",   "PurpleDead", "GreenDead",    "areaRed",    "areaPurple",
                                         "areaGreen", "RedSphere",  "PurpleSphere", "GreenSphere"};

void RegisterTemplates(World& world) {
    for (std::string_view tag : kMinionTags) {
        // The function at the end furnishes the root object with its tag and components, so a
        // minion loaded by tag also carries that tag for the triggers.
        world.resources().Register({std::string(tag), {}, {1, 0, 0, 0}, glm::vec3(1), [tag](GameObject& root) {
                                        root.tag = tag;
                                        root.AddComponent<SphereCollider>();
                                        root.AddComponent<Enemy>();
                                    }});
        // A stick-man has the same tag as the ordinary minion of its colour. Only the template
        // name and the component tell them apart.
        world.resources().Register({StickManTemplate(tag), {}, {1, 0, 0, 0}, glm::vec3(1), [tag](GameObject& root) {
                                        root.tag = tag;
                                        root.AddComponent<SphereCollider>();
                                        root.AddComponent<StickMan>();
                                    }});
    }
    // The effects have no setup function: the tests look for them by name and need nothing inside.
    for (std::string_view name : kEffects)
        world.resources().Register({std::string(name), {}, {1, 0, 0, 0}, glm::vec3(1), {}});
}

}  // namespace

// Cuts the length of "Enemy" off the end and adds the new ending, so "RedEnemy" becomes
// "RedStickMan". The ending is not checked, so the tag has to finish with "Enemy".
std::string StickManTemplate(std::string_view tag) {
    std::string colour(tag.substr(0, tag.size() - std::string_view("Enemy").size()));
    return colour + "StickMan";
}

// The level manager is added to the object that holds the game manager, so game must be
// initialised before level.
WavesWorld::WavesWorld(int levelNumber, float frameTime)
    : backend(world, frameTime),
      game(Managers(world).AddComponent<GameManager>()),
      level(game.gameObject().AddComponent<LevelManager>()),
      vibration(InstallVibration()) {
    GameManager::instance = game;
    LevelManager::instance = level;
    game.level = levelNumber;
    RegisterTemplates(world);
    // A fixed seed makes random choices repeat from run to run; a test may seed again before its
    // first step.
    world.random().Seed(7);
}

// The instances are static and outlive this world. Left set, they would still refer to its objects
// when the next test builds a new one. The camera's is cleared too, since CameraRig may have added
// one.
WavesWorld::~WavesWorld() {
    CameraManager::instance.Reset();
    GameManager::instance.Reset();
    LevelManager::instance.Reset();
}

GameObject& WavesWorld::Path(float length, bool rebuilt) {
    GameObject& road = world.CreateObject("Road");
    road.tag = "sc";
    SplinePath& path = road.AddComponent<SplinePathComponent>().path;
    // Three points on a straight line along z, so the distance walked equals the z position: for a
    // length of 300 they lie at 0, 150 and 300.
    path.points = {{0, 0, 0}, {0, 0, length / 2}, {0, 0, length}};
    if (rebuilt) path.Rebuild();
    return road;
}

GameObject& WavesWorld::NewQueen(glm::vec3 position) {
    GameObject& queen = world.CreateObject("NewQueen");
    queen.transform().SetPosition(position);
    return queen;
}

GameObject& WavesWorld::Minion(std::string_view templateName) {
    // The minion starts 50 units below the ground, where the spawner also releases it. The
    // rotation lists w first, so these values mean no turn.
    return *Instantiate(world.resources().Load(templateName), {0, -50, 0}, {1, 0, 0, 0});
}

Collider& WavesWorld::Volume(std::string_view tag, glm::vec3 position, glm::vec3 size) {
    // The tag doubles as the object's name, so Count can find a volume by it.
    GameObject& volume = world.CreateObject(std::string(tag));
    volume.tag = tag;
    volume.transform().SetPosition(position);
    auto& box = volume.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return box;
}

void WavesWorld::BossTemplates() {
    world.resources().Register({"Boss", {}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                    root.tag = "Boss";
                                    auto& body = root.AddComponent<SphereCollider>();
                                    body.isTrigger = true;
                                    auto& boss = root.AddComponent<Boss>();
                                    // The health bar and its fill image share one child object.
                                    // The bar has to be assigned before the next line reaches its
                                    // fill through the boss.
                                    GameObject& bar = root.world().CreateObject("HealthBar", &root.transform());
                                    boss.healthBar = bar.AddComponent<HealthBar>();
                                    boss.healthBar->fill = bar.AddComponent<Image>();
                                }});
    world.resources().Register({"Gun", {}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                    root.AddComponent<GunController>();
                                    root.world().CreateObject("Pivot", &root.transform());
                                }});
    for (const char* effect : {"BossDead", "QueenDead", "BossDamage", "particles/GunHit", "particles/GunHit2"})
        world.resources().Register({effect, {}, {1, 0, 0, 0}, glm::vec3(1), {}});
}

CameraManager& WavesWorld::CameraRig(glm::vec3 zoomPosition) {
    GameObject& camera = world.CreateObject("Main Camera");
    auto& rig = camera.AddComponent<CameraManager>();
    rig.gunPoint = world.CreateObject("GunPoint", &camera.transform());
    // This object stays outside the camera, so it does not move along with it.
    world.CreateObject("ZoomPos").transform().SetPosition(zoomPosition);
    return rig;
}

Component& WavesWorld::MinionOf(GameObject& minion) {
    if (auto* enemy = minion.GetComponent<Enemy>()) return *enemy;
    // Without an Enemy component the object must be a stick-man, as the result is dereferenced
    // unchecked.
    return *minion.GetComponent<StickMan>();
}

int WavesWorld::Count(std::string_view name) const {
    // Destroyed objects can still be in the list, so they are filtered out; the name must match in
    // full, including any "(Clone)".
    return static_cast<int>(std::count_if(world.objects().begin(), world.objects().end(),
                                          [name](const auto& o) { return o->name == name && !o->destroyed(); }));
}

int WavesWorld::MediumTaps() const { return Vibrations(50); }

int WavesWorld::Vibrations(long long milliseconds) const {
    return static_cast<int>(
        std::count(vibration.calls.begin(), vibration.calls.end(), VibrationCall{false, milliseconds}));
}

MinionWorld::MinionWorld(float frameTime) : WavesWorld(4, frameTime) {
    Path();
    NewQueen();
    // Starting figures well above zero let a test read gains and losses as differences.
    level.totalMinion = 50;
    game.money = 100;
}

GameObject& MinionWorld::Walking(std::string_view tag, bool stickMan) {
    GameObject& minion = Minion(TemplateOf(tag, stickMan));
    // One frame lets the new minion start and take its place on the path before the test touches
    // it.
    backend.Step();
    return minion;
}

int MinionWorld::Remains() const {
    int all = 0;
    // Adds up the death and area effects of all three colours, so zero means that no minion has
    // left anything behind.
    for (std::string_view name : {"RedDead", "PurpleDead", "GreenDead", "areaRed", "areaPurple", "areaGreen"})
        all += Count(std::string(name) + "(Clone)");
    return all;
}

std::string TemplateOf(std::string_view tag, bool stickMan) {
    return stickMan ? StickManTemplate(tag) : std::string(tag);
}
