// A directional light; it shines along its object's forward axis.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace engine {

class Light : public Component {
public:
    glm::vec4 color{1, 0.97f, 0.92f, 1};
    float intensity = 1;
    glm::vec4 skyColor{0.78f, 0.86f, 1, 1};     ///< ambient from above
    glm::vec4 groundColor{0.55f, 0.5f, 0.45f, 1};  ///< ambient from below

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
