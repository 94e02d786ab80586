#include "platform/physics/shape.hpp"

namespace engine {

Aabb Bounds(const Sphere& sphere) { return {sphere.center - sphere.radius, sphere.center + sphere.radius}; }

Aabb Bounds(const Box& box) {
    // Each world axis reaches as far as the absolute box axes, weighted by the half extents, allow.
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    const glm::vec3 reach = glm::abs(axes[0]) * box.halfExtents.x + glm::abs(axes[1]) * box.halfExtents.y +
                            glm::abs(axes[2]) * box.halfExtents.z;
    return {box.center - reach, box.center + reach};
}

Aabb Bounds(const Capsule& capsule) {
    return {glm::min(capsule.a, capsule.b) - capsule.radius, glm::max(capsule.a, capsule.b) + capsule.radius};
}

Aabb Bounds(const Shape& shape) {
    return std::visit([](const auto& s) { return Bounds(s); }, shape);
}

}  // namespace engine
