#include "content/camera_rig.hpp"

#include "content/boss_templates.hpp"
#include "content/ui_parts.hpp"
#include "content/world_label.hpp"
#include "game/turrets/camera_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"

namespace content {
namespace {

// In the camera's space: low on the right of the picture, where the rising gun comes up from below its edge.
constexpr glm::vec3 kGunPoint{2.5f, -3.7f, 13.0f};
// Low behind the queen, looking along the path's last stretch, so that the leaping boss stays in the picture.
constexpr glm::vec3 kZoomPosition{0.0f, 20.0f, -42.0f};
constexpr float kZoomPitch = 15.0f;
constexpr glm::vec2 kMarkerSize{96, 96};
// Where the tap marker waits until the first shot: off the screen.
constexpr glm::vec2 kMarkerAway{-4000, -4000};

}  // namespace

void BuildCameraRig(engine::World& world, engine::GameObject& camera) {
    auto& rig = camera.AddComponent<CameraManager>();
    engine::GameObject& gunPoint = world.CreateObject("GunPoint", &camera.transform());
    gunPoint.transform().SetLocalPosition(kGunPoint);
    rig.gunPoint = gunPoint;

    engine::GameObject& zoom = world.CreateObject("ZoomPos");
    zoom.transform().SetPosition(kZoomPosition);
    zoom.transform().SetRotation(engine::Euler(kZoomPitch, 0, 0));

    if (engine::GameObject* labels = world.FindByName(kLabelCanvas))
        AddPicture(*labels, "hitArea", kRingSprite, glm::vec4(kBossRgb, 0.9f),
                   Placement::At({0.5f, 0.5f}, kMarkerAway, kMarkerSize));
}

}  // namespace content
