// A soft body: the object's drawn shape wobbles like jelly. Low damping wobbles long and wide,
// high damping settles almost at once. The renderer scales the mesh by deformScale().
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"

namespace engine {

class JellyBody : public Component {
public:
    float damping = 0.3f;    ///< 0-1: how quickly the wobble dies down
    float stiffness = 40.0f;  ///< spring constant per unit mass: higher wobbles faster
    float impulse = 0.25f;    ///< how hard the body is shaken each time it settles

    void Update() override;
    // Squash and stretch about the object's origin: y stretches while x and z squash, keeping the volume.
    glm::vec3 deformScale() const;
    float stretch() const { return stretch_; }

private:
    float stretch_ = 0;  // spring displacement
    float velocity_ = 0;
};

}  // namespace engine
