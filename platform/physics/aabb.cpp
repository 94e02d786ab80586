/*
 * Narrows the stretch of ray from 0 to maxDistance by each axis's pair of faces; the near end of
 * what remains is the entry.
 */
#include "platform/physics/aabb.hpp"

#include <algorithm>
#include <utility>

namespace engine {

std::optional<float> RayEntry(const Aabb& box, const Ray& ray, float maxDistance) {
    float near = 0;
    float far = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (d == 0) {
            if (o < box.min[axis] || o > box.max[axis]) return std::nullopt;
            continue;
        }
        const float inverse = 1.0f / d;
        float t0 = (box.min[axis] - o) * inverse;
        float t1 = (box.max[axis] - o) * inverse;
        // Heading down the axis meets max first: box 2 to 4, origin 5, direction -1 gives 3 and 1.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        if (near > far) return std::nullopt;
    }
    return near;
}

}  // namespace engine
