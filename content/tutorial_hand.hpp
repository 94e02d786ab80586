// The tutorial's pointing hand: a finger drawn with an outline and a soft shadow whose tip stays on a point of the
// world, or on an element of the interface, wherever it falls on a screen of any size and pixel ratio, and bobs as if
// tapping it. It hides for good once the level is decided.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace content {

class TutorialHand : public engine::Component {
public:
    glm::vec3 target{0};  ///< the world point the finger's tip is on
    // When set, the tip follows this element's centre instead of the world point.
    engine::Ref<engine::RectTransform> element;
    glm::vec2 offset{0};  ///< canvas units from the target's place on the screen to the tip
    engine::Ref<engine::Canvas> canvas;

    void Start() override;
    void LateUpdate() override;

private:
    void Place();
    glm::vec2 TargetOnCanvas(const engine::Camera& camera) const;

    float age_ = 0;
};

// The finger's pictures under a hand element whose pivot is the tip, at its top: shadow, outline, then face.
// Returns the face of the pointing finger.
engine::Image& AddFingerPictures(engine::GameObject& hand);

}  // namespace content
