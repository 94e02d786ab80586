#include "game/turrets/camera_manager.hpp"

#include "game/flow/level_manager.hpp"
#include "platform/core/math.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"

using namespace engine;

namespace {

// Each frame of the glide covers 5 × the frame time of what is left, all of it at 5 frames a second or slower.
constexpr float kGlideRate = 5;

// Normalised linear interpolation the short way round.
glm::quat Nlerp(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

Ref<CameraManager> CameraManager::instance;

void CameraManager::Awake() {
    ClaimInstance(instance, *this, InstanceLife::Scene);
    cam = GetComponent<Camera>();
}

void CameraManager::LateUpdate() {
    if (!LevelManager::instance || !LevelManager::instance->jumpOnQueen) return;
    const float t = Clamp01(kGlideRate * Time::deltaTime());
    Transform& rig = transform();
    rig.SetPosition(glm::mix(rig.position(), pos, t));
    if (zoomPos) rig.SetRotation(Nlerp(rig.rotation(), zoomPos->transform().rotation(), t));
}

void CameraManager::FindPos() {
    zoomPos = FindByName("ZoomPos");
    if (zoomPos) pos = zoomPos->transform().position();
}
