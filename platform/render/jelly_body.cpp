#include "platform/render/jelly_body.hpp"

#include <cmath>

#include "platform/core/math.hpp"
#include "platform/core/time.hpp"

namespace engine {

void JellyBody::Update() {
    const float dt = std::fmin(Time::deltaTime(), 0.05f);
    const float friction = 2.0f * std::sqrt(stiffness) * Clamp01(damping);
    velocity_ += (-stiffness * stretch_ - friction * velocity_) * dt;
    stretch_ += velocity_ * dt;
    // A living jelly never quite rests: a nearly settled body is shaken again.
    if (std::abs(stretch_) < 0.005f && std::abs(velocity_) < 0.05f) velocity_ += impulse * std::sqrt(stiffness);
}

glm::vec3 JellyBody::deformScale() const {
    const float y = 1 + stretch_;
    const float xz = 1 / std::sqrt(std::fmax(y, 0.1f));
    return {xz, y, xz};
}

}  // namespace engine
