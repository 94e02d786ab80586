#include "content/ground_ring.hpp"

#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"

namespace content {

void GroundRing::LateUpdate() {
    engine::Transform& t = transform();
    const engine::Transform* parent = t.parent();
    if (!parent) return;
    const glm::vec3 forward = parent->forward();
    const glm::vec3 heading{forward.x, 0, forward.z};
    // Straight up or down there is no heading to keep; the last one stays.
    if (glm::length(heading) > 1e-4f) t.SetRotation(engine::LookRotation(glm::normalize(heading)));
}

}  // namespace content
