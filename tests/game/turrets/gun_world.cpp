/*
 * Builds the scene shared by the gun and camera tests and tears it down again. The constructor
 * creates managers, camera and rig in one World, publishes the manager instances and registers the
 * templates that guns and effects are made from. BossAt and Mounted then add a tappable boss and a
 * gun started on a target, while Count and HeavyTaps read the results back. The references held by
 * GunWorld point into that World, so they are valid only as long as it lives.
 */
#include "tests/game/turrets/gun_world.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "game/turrets/gun_controller.hpp"
#include "game/waves/boss.hpp"
#include "platform/device/device.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_effect.hpp"
#include "tests/support/game_world_parts.hpp"

using namespace engine;

namespace {

Camera& MainCamera(World& world) {
    GameObject& object = world.CreateObject("Main Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.isMain = true;
    return camera;
}

void RegisterTemplates(World& world) {
    world.resources().Register({"Gun", {}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                    auto& gun = root.AddComponent<GunController>();
                                    // Has to stay the gun's first child, because GunWorld::Pivot
                                    // fetches it by index 0. The muzzle hangs below it and so
                                    // moves with the recoil.
                                    GameObject& pivot = root.world().CreateObject("Pivot", &root.transform());
                                    GameObject& muzzle = root.world().CreateObject("FirePoint", &pivot.transform());
                                    muzzle.transform().SetLocalPosition({0, 0, 2});
                                    gun.firePoint = muzzle;
                                }});
    world.resources().Register({"particles/GunHit", {}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                    root.AddComponent<ParticleEffect>().playOnAwake = false;
                                }});
    // These have no build step; the tests look only at their presence and position.
    for (const char* effect : {"BossDead", "BossDamage", "particles/GunHit2"})
        world.resources().Register({effect, {}, {1, 0, 0, 0}, glm::vec3(1), {}});
}

}  // namespace

// Members are initialised in the order the class declares them: world comes first because the rest
// is built in it, game before level, and camera before rig.
GunWorld::GunWorld(float frameTime)
    : backend(world, frameTime),
      game(Managers(world).AddComponent<GameManager>()),
      level(game.gameObject().AddComponent<LevelManager>()),
      vibration(InstallVibration()),
      camera(MainCamera(world)),
      rig(camera.gameObject().AddComponent<CameraManager>()) {
    GameManager::instance = game;
    LevelManager::instance = level;
    game.level = 3;
    // A child of the camera, so a mounted gun moves along with it.
    rig.gunPoint = world.CreateObject("GunPoint", &camera.transform());
    rig.gunPoint->transform().SetLocalPosition({0, -2, 5});
    RegisterTemplates(world);
}

GunWorld::~GunWorld() {
    // The instances and the vibration device are static and outlive this object. They are cleared
    // here, before the world is destroyed, so that the next test starts without them.
    CameraManager::instance.Reset();
    GameManager::instance.Reset();
    LevelManager::instance.Reset();
    Device::SetVibration(nullptr);
}

Boss& GunWorld::BossAt(glm::vec3 position, float tapRadius) {
    GameObject& boss = world.CreateObject("Boss");
    boss.transform().SetPosition(position);
    auto& component = boss.AddComponent<Boss>();
    // The collider and the "Boss" tag sit on a child, so a tap hits this object and not the one
    // that carries the Boss component.
    GameObject& tapArea = world.CreateObject("TapArea", &boss.transform());
    tapArea.tag = "Boss";
    tapArea.AddComponent<SphereCollider>().radius = tapRadius;
    return component;
}

GunController& GunWorld::Mounted(GameObject* target) {
    GameObject& gun = *Instantiate(world.resources().Load("Gun"), rig.gunPoint->transform());
    auto& controller = *gun.GetComponent<GunController>();
    // Starts the rise; the gun does not turn to the target until that is over.
    controller.Construct(target);
    return controller;
}

Transform& GunWorld::Pivot(GunController& gun) { return gun.transform().GetChild(0); }

int GunWorld::Count(std::string_view name) const {
    return static_cast<int>(std::count_if(world.objects().begin(), world.objects().end(),
                                          [name](const auto& o) { return o->name == name && !o->destroyed(); }));
}

int GunWorld::HeavyTaps() const {
    return static_cast<int>(std::count(vibration.calls.begin(), vibration.calls.end(), VibrationCall{false, 75}));
}
