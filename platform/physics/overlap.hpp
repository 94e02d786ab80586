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

namespace overlap_detail {
inline const Sphere& AsSphere(const Shape& s) { return *std::get_if<Sphere>(&s); }
inline const Box& AsBox(const Shape& s) { return *std::get_if<Box>(&s); }
inline const Capsule& AsCapsule(const Shape& s) { return *std::get_if<Capsule>(&s); }
}  // namespace overlap_detail

// A shape of a known kind against one of any kind, as Overlaps(Shape, Shape) tests them: a loop over one shape's
// partners chooses its kind once. A switch rather than std::visit: a foreseen branch costs less than an indirect call.
// The pairs the tests above take in the other order are swapped.
inline bool OverlapsShape(const Sphere& a, const Shape& b) {
    using namespace overlap_detail;
    switch (b.index()) {
        case 0: return Overlaps(a, AsSphere(b));
        case 1: return Overlaps(a, AsBox(b));
        default: return Overlaps(a, AsCapsule(b));
    }
}

inline bool OverlapsShape(const Box& a, const Shape& b) {
    using namespace overlap_detail;
    switch (b.index()) {
        case 0: return Overlaps(AsSphere(b), a);
        case 1: return Overlaps(a, AsBox(b));
        default: return Overlaps(a, AsCapsule(b));
    }
}

inline bool OverlapsShape(const Capsule& a, const Shape& b) {
    using namespace overlap_detail;
    switch (b.index()) {
        case 0: return Overlaps(AsSphere(b), a);
        case 1: return Overlaps(AsBox(b), a);
        default: return Overlaps(a, AsCapsule(b));
    }
}

inline bool Overlaps(const Shape& a, const Shape& b) {
    using namespace overlap_detail;
    switch (a.index()) {
        case 0: return OverlapsShape(AsSphere(a), b);
        case 1: return OverlapsShape(AsBox(a), b);
        default: return OverlapsShape(AsCapsule(a), b);
    }
}

}  // namespace engine
