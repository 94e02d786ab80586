// The three collision shapes, placed in world space, and their bounding boxes.
#pragma once

#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/aabb.hpp"

namespace engine {

struct Sphere {
    glm::vec3 center{0};
    float radius = 0;
};

// An oriented box.
struct Box {
    glm::vec3 center{0};
    glm::vec3 halfExtents{0};        ///< along the box's own axes, before rotation
    glm::quat rotation{1, 0, 0, 0};  ///< unit length
};

// Every point within radius of the segment from a to b.
struct Capsule {
    glm::vec3 a{0};
    glm::vec3 b{0};
    float radius = 0;
};

using Shape = std::variant<Sphere, Box, Capsule>;

inline Aabb Bounds(const Sphere& sphere) { return {sphere.center - sphere.radius, sphere.center + sphere.radius}; }

inline Aabb Bounds(const Box& box) {
    // Each world axis reaches as far as the absolute box axes, weighted by the half extents, allow.
    const glm::mat3 axes = glm::mat3_cast(box.rotation);
    const glm::vec3 reach = glm::abs(axes[0]) * box.halfExtents.x + glm::abs(axes[1]) * box.halfExtents.y +
                            glm::abs(axes[2]) * box.halfExtents.z;
    return {box.center - reach, box.center + reach};
}

inline Aabb Bounds(const Capsule& capsule) {
    return {glm::min(capsule.a, capsule.b) - capsule.radius, glm::max(capsule.a, capsule.b) + capsule.radius};
}

Aabb Bounds(const Shape& shape);

}  // namespace engine
