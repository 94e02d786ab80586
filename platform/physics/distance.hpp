// Closest-distance queries between points, segments and boxes that the overlap tests are built on.
#pragma once

#include <glm/glm.hpp>

#include "platform/physics/shape.hpp"

namespace engine {

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b);
float PointSegmentDistanceSquared(glm::vec3 point, glm::vec3 a, glm::vec3 b);
float SegmentSegmentDistanceSquared(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1);
// 0 for a point inside the box.
float PointBoxDistanceSquared(glm::vec3 point, const Box& box);
// 0 when the segment touches or crosses the box.
float SegmentBoxDistanceSquared(glm::vec3 a, glm::vec3 b, const Box& box);

}  // namespace engine
