// An axis-aligned box in world space: what the broadphase and the ray cull work with.
#pragma once

#include <limits>
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/ray.hpp"

namespace engine {

struct Aabb {
    glm::vec3 min{0};
    glm::vec3 max{0};

    glm::vec3 Size() const { return max - min; }
    // Finite, and not turned inside out (every comparison with NaN is false).
    bool IsValid() const {
        constexpr float kHuge = std::numeric_limits<float>::max();
        return (min.x <= max.x) & (min.y <= max.y) & (min.z <= max.z) & (min.x >= -kHuge) & (min.y >= -kHuge) &
               (min.z >= -kHuge) & (max.x <= kHuge) & (max.y <= kHuge) & (max.z <= kHuge);
    }
};

// Touching boxes overlap. One branch instead of six: the broadphase calls this on pairs that rarely overlap.
inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
           (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
}

// Distance along the ray at which it is first inside the box (0 when it starts inside), or nothing
// when it misses the box within maxDistance.
std::optional<float> RayEntry(const Aabb& box, const Ray& ray, float maxDistance);

}  // namespace engine
