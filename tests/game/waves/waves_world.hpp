// A small world for the wave tests: the flow managers set up by hand on an inactive object (so that only the
// components under test run), a recording vibrator, a straight path tagged "sc" and the templates the waves load.
#pragma once

#include <string>
#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_vibration.hpp"

class CameraManager;

namespace engine {
class Collider;
}

// Minion templates: "RedEnemy", "PurpleEnemy", "GreenEnemy", "PinkEnemy" (Enemy) and "RedStickMan", ...
// (StickMan), each tagged with its colour and with a solid sphere collider; the walk-cycle tests give a clone
// its skinned mesh before it starts.
inline constexpr std::string_view kMinionTags[] = {"RedEnemy", "PurpleEnemy", "GreenEnemy", "PinkEnemy"};
std::string StickManTemplate(std::string_view tag);

class WavesWorld {
public:
    explicit WavesWorld(int levelNumber, float frameTime = engine::HeadlessBackend::kDefaultFrameTime);
    ~WavesWorld();
    WavesWorld(const WavesWorld&) = delete;
    WavesWorld& operator=(const WavesWorld&) = delete;

    // A straight path from the origin along +z, tagged "sc"; rebuilt unless the spawner is to do it.
    engine::GameObject& Path(float length = 300, bool rebuilt = true);
    // The object minions walk to after the end trigger.
    engine::GameObject& NewQueen(glm::vec3 position = {0, 0, 400});
    // A clone of a minion template (named as above), released the way the spawner does.
    engine::GameObject& Minion(std::string_view templateName);
    // An object tagged as a trigger volume or projectile, with the collider that a trigger entry hands over.
    // By default far from everything, so that only a direct call delivers it.
    engine::Collider& Volume(std::string_view tag, glm::vec3 position = {0, -1000, 0}, glm::vec3 size = glm::vec3(1));
    // The boss's templates: "Boss" (tagged "Boss", a Boss with a trigger sphere and a HealthBar child whose fill
    // image sits on the child), "Gun" (a GunController with a first child) and the empty effects the two leave.
    void BossTemplates();
    // The camera rig with its gun point, and the scene's "ZoomPos".
    CameraManager& CameraRig(glm::vec3 zoomPosition = {0, 20, -40});
    // The minion component (Enemy or StickMan) of a clone.
    static engine::Component& MinionOf(engine::GameObject& minion);
    // Objects in the world with this name (clones are "<template>(Clone)"), destroyed ones left out.
    int Count(std::string_view name) const;
    // Medium taps (50 ms) recorded so far.
    int MediumTaps() const;
    int Vibrations(long long milliseconds) const;

    engine::World world;
    engine::HeadlessBackend backend;
    GameManager& game;
    LevelManager& level;
    engine::RecordingVibration& vibration;
};

// A level in progress: a path, the queen object, and a wave counter with room to fall.
class MinionWorld : public WavesWorld {
public:
    explicit MinionWorld(float frameTime = engine::HeadlessBackend::kDefaultFrameTime);

    // A minion that has started and stands on the path.
    engine::GameObject& Walking(std::string_view tag, bool stickMan = false);
    // Death effects and area marks left so far.
    int Remains() const;
};

// The template of a colour tag for ordinary minions or stick men.
std::string TemplateOf(std::string_view tag, bool stickMan);
