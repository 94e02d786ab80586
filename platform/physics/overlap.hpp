// Exact overlap tests for every pair of shapes. Touching shapes overlap.
#pragma once

#include "platform/physics/shape.hpp"

namespace engine {

bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& sphere, const Box& box);
bool Overlaps(const Sphere& sphere, const Capsule& capsule);
bool Overlaps(const Box& a, const Box& b);
bool Overlaps(const Box& box, const Capsule& capsule);
bool Overlaps(const Capsule& a, const Capsule& b);
bool Overlaps(const Shape& a, const Shape& b);

}  // namespace engine
