// The camera rig on the main camera's object: the point the boss gun is mounted under, the point the boss's health
// bar faces, and, once the boss leaps at the queen, the glide to the zoom position.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Camera;
}

class CameraManager : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> gunPoint;  ///< the boss gun becomes its child
    engine::Ref<engine::GameObject> zoomPos;   ///< the scene object "ZoomPos", found by FindPos
    glm::vec3 pos{0};                          ///< where the glide ends: "ZoomPos" as FindPos saw it

    static engine::Ref<CameraManager> instance;

    void Awake() override;
    // The glide, after everything else of the frame has moved.
    void LateUpdate() override;

    void FindPos();
};
