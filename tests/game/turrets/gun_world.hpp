// A small world for the boss gun and the camera rig: the flow managers set up by hand on an inactive object, a
// recording vibrator, a main camera at the origin looking along +z with the camera rig and its gun point, the
// "Gun" template (a GunController, a "Pivot" first child, a "FirePoint" at the muzzle) and the effects it leaves.
#pragma once

#include <string_view>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/camera_manager.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/device/recording_vibration.hpp"
#include "platform/render/camera.hpp"

class Boss;
class GunController;

class GunWorld {
public:
    explicit GunWorld(float frameTime = 0.02f);
    ~GunWorld();
    GunWorld(const GunWorld&) = delete;
    GunWorld& operator=(const GunWorld&) = delete;

    // A level-3 boss standing at a point, tappable over a sphere of the given radius on its "Boss"-tagged child.
    Boss& BossAt(glm::vec3 position, float tapRadius = 3);
    // A gun mounted as the boss release mounts it, started on target.
    GunController& Mounted(engine::GameObject* target);
    // The gun's recoiling child.
    static engine::Transform& Pivot(GunController& gun);
    int Count(std::string_view name) const;
    int HeavyTaps() const;
    glm::vec2 ScreenPoint(glm::vec3 world) const { return glm::vec2(camera.WorldToScreenPoint(world)); }

    engine::World world;
    engine::HeadlessBackend backend;
    GameManager& game;
    LevelManager& level;
    engine::RecordingVibration& vibration;
    engine::Camera& camera;
    CameraManager& rig;
};
