// Keeps an interface element over a point in the world, such as the boss's health bar over its head: the element
// sits on the label canvas where its object falls on the screen, is hidden while the object is behind the camera,
// and goes with the object.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class RectTransform;
}

namespace content {

class ScreenPin : public engine::Component {
public:
    engine::Ref<engine::RectTransform> element;

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    void OnDestroy() override;

private:
    void Place();
};

}  // namespace content
