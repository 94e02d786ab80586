// Slow, independent answers about shapes for the tests: closest points by projection, support
// functions, and certificates that two shapes overlap or are apart.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/shape.hpp"

namespace physics_test {

using engine::Box;
using engine::Capsule;
using engine::Shape;
using engine::Sphere;

inline glm::vec3 OntoBall(glm::vec3 center, float radius, glm::vec3 p) {
    const glm::vec3 offset = p - center;
    const float length = glm::length(offset);
    return length <= radius ? p : center + offset * (radius / length);
}

inline glm::vec3 ClosestPoint(const Shape& shape, glm::vec3 p) {
    if (const auto* s = std::get_if<Sphere>(&shape)) return OntoBall(s->center, s->radius, p);
    if (const auto* b = std::get_if<Box>(&shape)) {
        const glm::vec3 local = glm::inverse(b->rotation) * (p - b->center);
        return b->center + b->rotation * glm::clamp(local, -b->halfExtents, b->halfExtents);
    }
    const auto& c = std::get<Capsule>(shape);
    const glm::vec3 ab = c.b - c.a;
    const float lengthSquared = glm::dot(ab, ab);
    const float t = lengthSquared > 0 ? std::clamp(glm::dot(p - c.a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return OntoBall(c.a + ab * t, c.radius, p);
}

inline float PointDistance(const Shape& shape, glm::vec3 p) { return glm::length(p - ClosestPoint(shape, p)); }

// The farthest reach of the shape along n.
inline float Support(const Shape& shape, glm::vec3 n) {
    const float length = glm::length(n);
    if (const auto* s = std::get_if<Sphere>(&shape)) return glm::dot(n, s->center) + s->radius * length;
    if (const auto* b = std::get_if<Box>(&shape)) {
        const glm::mat3 axes = glm::mat3_cast(b->rotation);
        return glm::dot(n, b->center) + b->halfExtents.x * std::abs(glm::dot(n, axes[0])) +
               b->halfExtents.y * std::abs(glm::dot(n, axes[1])) + b->halfExtents.z * std::abs(glm::dot(n, axes[2]));
    }
    const auto& c = std::get<Capsule>(shape);
    return std::max(glm::dot(n, c.a), glm::dot(n, c.b)) + c.radius * length;
}

// The shape with every surface moved inward by margin (or nothing left: radius or extent 0).
inline Shape Shrunk(const Shape& shape, float margin) {
    if (const auto* s = std::get_if<Sphere>(&shape)) return Sphere{s->center, std::max(0.0f, s->radius - margin)};
    if (const auto* b = std::get_if<Box>(&shape))
        return Box{b->center, glm::max(b->halfExtents - margin, glm::vec3(0)), b->rotation};
    auto c = std::get<Capsule>(shape);
    c.radius = std::max(0.0f, c.radius - margin);
    return c;
}

inline glm::vec3 Middle(const Shape& shape) {
    if (const auto* s = std::get_if<Sphere>(&shape)) return s->center;
    if (const auto* b = std::get_if<Box>(&shape)) return b->center;
    const auto& c = std::get<Capsule>(shape);
    return 0.5f * (c.a + c.b);
}

enum class Verdict { Overlap, Apart, Unsure };

// Alternating projections between two convex shapes close in on a common point, or on the closest
// pair. A common point of the shapes shrunk by a margin proves an overlap; a plane between the
// shapes along the last gap proves they are apart.
inline Verdict Judge(const Shape& a, const Shape& b, float margin = 1e-3f) {
    const Shape innerA = Shrunk(a, margin);
    const Shape innerB = Shrunk(b, margin);
    glm::vec3 x = Middle(a);
    glm::vec3 y = x;
    for (int i = 0; i < 500; ++i) {
        y = ClosestPoint(innerB, x);
        x = ClosestPoint(innerA, y);
    }
    if (PointDistance(innerB, x) < 0.5f * margin) return Verdict::Overlap;
    x = Middle(a);
    for (int i = 0; i < 500; ++i) {
        y = ClosestPoint(b, x);
        x = ClosestPoint(a, y);
    }
    const glm::vec3 n = y - x;
    if (glm::length(n) > 0 && -Support(b, -n) - Support(a, n) > 1e-5f * glm::length(n)) return Verdict::Apart;
    return Verdict::Unsure;
}

// Random shapes of sizes 0.1 to 2 about points within a cube of the given half size.
class ShapeSource {
public:
    explicit ShapeSource(unsigned seed) : engine_(seed) {}

    float Uniform(float low, float high) { return low + (high - low) * std::generate_canonical<float, 24>(engine_); }
    glm::vec3 Point(float half) { return {Uniform(-half, half), Uniform(-half, half), Uniform(-half, half)}; }
    glm::quat Rotation() {
        const glm::vec3 axis = glm::normalize(Point(1) + glm::vec3(1e-3f));
        return glm::angleAxis(Uniform(0, 6.2831853f), axis);
    }
    Shape Next(float half, int kind) {
        switch (kind % 3) {
            case 0:
                return Sphere{Point(half), Uniform(0.1f, 2)};
            case 1:
                return Box{Point(half), {Uniform(0.1f, 2), Uniform(0.1f, 2), Uniform(0.1f, 2)}, Rotation()};
            default: {
                const glm::vec3 middle = Point(half);
                const glm::vec3 reach = Point(2);
                return Capsule{middle - reach, middle + reach, Uniform(0.1f, 1.5f)};
            }
        }
    }

private:
    std::mt19937 engine_;
};

}  // namespace physics_test
