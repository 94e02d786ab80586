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

Aabb Bounds(const Sphere& sphere);
Aabb Bounds(const Box& box);
Aabb Bounds(const Capsule& capsule);
Aabb Bounds(const Shape& shape);

}  // namespace engine
