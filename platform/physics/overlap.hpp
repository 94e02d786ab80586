// Exact overlap tests for every pair of shapes. Touching shapes overlap.
#pragma once

#include <variant>

#include "platform/physics/distance.hpp"
#include "platform/physics/shape.hpp"

namespace engine {

// Inline, with the choice of test: a trigger meeting a crowd of walkers asks these for every one of them.
inline bool Overlaps(const Sphere& a, const Sphere& b) {
    const glm::vec3 gap = a.center - b.center;
    const float reach = a.radius + b.radius;
    return glm::dot(gap, gap) <= reach * reach;
}

inline bool Overlaps(const Sphere& sphere, const Capsule& capsule) {
    const float reach = sphere.radius + capsule.radius;
    return PointSegmentDistanceSquared(sphere.center, capsule.a, capsule.b) <= reach * reach;
}

bool Overlaps(const Sphere& sphere, const Box& box);
bool Overlaps(const Box& a, const Box& b);
bool Overlaps(const Box& box, const Capsule& capsule);
bool Overlaps(const Capsule& a, const Capsule& b);

// A switch on the two kinds rather than std::visit: the pairs of a frame are nearly all of a few kinds, and a
// foreseen branch costs less than an indirect call. The pairs the tests above take in the other order are swapped.
inline bool Overlaps(const Shape& a, const Shape& b) {
    constexpr std::size_t kKinds = std::variant_size_v<Shape>;
    const auto sphere = [](const Shape& s) -> const Sphere& { return *std::get_if<Sphere>(&s); };
    const auto box = [](const Shape& s) -> const Box& { return *std::get_if<Box>(&s); };
    const auto capsule = [](const Shape& s) -> const Capsule& { return *std::get_if<Capsule>(&s); };
    switch (a.index() * kKinds + b.index()) {
        case 0 * kKinds + 0: return Overlaps(sphere(a), sphere(b));
        case 0 * kKinds + 1: return Overlaps(sphere(a), box(b));
        case 0 * kKinds + 2: return Overlaps(sphere(a), capsule(b));
        case 1 * kKinds + 0: return Overlaps(sphere(b), box(a));
        case 1 * kKinds + 1: return Overlaps(box(a), box(b));
        case 1 * kKinds + 2: return Overlaps(box(a), capsule(b));
        case 2 * kKinds + 0: return Overlaps(sphere(b), capsule(a));
        case 2 * kKinds + 1: return Overlaps(box(b), capsule(a));
        default: return Overlaps(capsule(a), capsule(b));
    }
}

}  // namespace engine
