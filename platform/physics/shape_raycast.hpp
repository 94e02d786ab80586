// Ray tests against one shape: the distance along the ray to where it first enters the shape.
// A ray that starts inside a shape does not hit it, so a tap ray from inside a large volume
// passes through to what lies beyond; one that starts on the surface heading in hits at 0.
#pragma once

#include <optional>

#include "platform/core/ray.hpp"
#include "platform/physics/shape.hpp"

namespace engine {

// The ray's direction is unit length; hits farther than maxDistance are misses.
std::optional<float> Raycast(const Sphere& sphere, const Ray& ray, float maxDistance);
std::optional<float> Raycast(const Box& box, const Ray& ray, float maxDistance);
std::optional<float> Raycast(const Capsule& capsule, const Ray& ray, float maxDistance);
std::optional<float> Raycast(const Shape& shape, const Ray& ray, float maxDistance);

}  // namespace engine
