// Closest-distance queries between points, segments and boxes that the overlap tests are built on.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

#include "platform/physics/shape.hpp"

namespace engine {

// Inline: a trigger meeting a crowd of walkers asks these for every one of them.
inline glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared <= 0) return a;
    const float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

inline float PointSegmentDistanceSquared(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 offset = point - ClosestPointOnSegment(point, a, b);
    return glm::dot(offset, offset);
}
float SegmentSegmentDistanceSquared(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1);
// 0 for a point inside the box.
float PointBoxDistanceSquared(glm::vec3 point, const Box& box);
// 0 when the segment touches or crosses the box.
float SegmentBoxDistanceSquared(glm::vec3 a, glm::vec3 b, const Box& box);

}  // namespace engine
