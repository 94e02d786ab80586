// An axis-aligned box in world space: what the broadphase and the ray cull work with.
#pragma once

#include <limits>
#include <optional>

#include <glm/glm.hpp>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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

// One box tested against many valid (finite) boxes, with the same answers as Overlaps: where SSE is at hand, the six
// comparisons are two of four lanes, on the other box read as its first four floats and its last four.
class AabbProbe {
public:
#if defined(__SSE2__)
    explicit AabbProbe(const Aabb& box)
        : high_(_mm_setr_ps(box.max.x, box.max.y, box.max.z, std::numeric_limits<float>::infinity())),
          low_(_mm_setr_ps(-std::numeric_limits<float>::infinity(), box.min.x, box.min.y, box.min.z)) {}

    bool Meets(const Aabb& other) const {
        static_assert(sizeof(Aabb) == 6 * sizeof(float));
        const __m128 front = _mm_loadu_ps(&other.min.x);  // min x, y, z, then max x against +infinity
        const __m128 back = _mm_loadu_ps(&other.min.z);   // min z against -infinity, then max x, y, z
        return _mm_movemask_ps(_mm_and_ps(_mm_cmple_ps(front, high_), _mm_cmple_ps(low_, back))) == 0xf;
    }

private:
    __m128 high_;
    __m128 low_;
#else
    explicit AabbProbe(const Aabb& box) : box_(box) {}

    bool Meets(const Aabb& other) const { return Overlaps(box_, other); }

private:
    Aabb box_;
#endif
};

// Distance along the ray at which it is first inside the box (0 when it starts inside), or nothing
// when it misses the box within maxDistance.
std::optional<float> RayEntry(const Aabb& box, const Ray& ray, float maxDistance);

}  // namespace engine
