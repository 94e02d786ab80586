// A placed shape as the trigger pairing reads it, in half a cache line: a sphere or a capsule as the points within
// radius of the segment from a to b (a sphere's a and b are both its centre), and a tag of its kind and of the low
// bits of its owner's address. A pair's exact test then reads two of these and nothing else, but for a box or two
// capsules, which are tested from the shapes themselves.
#pragma once

#include <cstdint>
#include <variant>

#include <glm/glm.hpp>

#include "platform/physics/distance.hpp"
#include "platform/physics/shape.hpp"

namespace engine {

struct alignas(32) PackedShape {
    static constexpr std::uint32_t kSphere = 0;
    static constexpr std::uint32_t kCapsule = 1;
    static constexpr std::uint32_t kOther = 2;
    static constexpr std::uint32_t kKindMask = 3;  ///< an owner's address keeps these bits clear

    glm::vec3 a{0};
    float radius = 0;
    glm::vec3 b{0};
    std::uint32_t tag = 0;  ///< the kind, in kKindMask, and the rest of the owner's address's low 32 bits
};

// The owner's part of a tag; its address is at least four-aligned.
inline std::uint32_t PackedOwner(const void* owner) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(owner)) & ~PackedShape::kKindMask;
}

// The shape's kind and, for a sphere or capsule, its points and radius, into packed beside the owner's part already
// in its tag. Field by field, as a record made whole and copied would be stored in small parts and read back in
// large ones, which stalls; inline, as placing packs every collider.
inline void Pack(const Shape& shape, PackedShape& packed) {
    const std::uint32_t owner = packed.tag & ~PackedShape::kKindMask;
    if (const Sphere* sphere = std::get_if<Sphere>(&shape)) {
        packed.a = sphere->center;
        packed.radius = sphere->radius;
        packed.b = sphere->center;
        packed.tag = owner | PackedShape::kSphere;
    } else if (const Capsule* capsule = std::get_if<Capsule>(&shape)) {
        packed.a = capsule->a;
        packed.radius = capsule->radius;
        packed.b = capsule->b;
        packed.tag = owner | PackedShape::kCapsule;
    } else {
        packed.tag = owner | PackedShape::kOther;
    }
}

// Whether the two are a sphere and a sphere or capsule, which PackedOverlaps tests.
inline bool PackedTestable(const PackedShape& first, const PackedShape& second) {
    return (first.tag & PackedShape::kKindMask) + (second.tag & PackedShape::kKindMask) <= 1;
}

// Given PackedTestable, the same answer, bit for bit, as Overlaps of the shapes they were packed from: a sphere
// against a sphere is a point against a segment that has no length, which comes to the same sums.
inline bool PackedOverlaps(const PackedShape& first, const PackedShape& second) {
    const bool firstIsPoint = (first.tag & PackedShape::kKindMask) == PackedShape::kSphere;
    const PackedShape& segment = firstIsPoint ? second : first;
    const float reach = first.radius + second.radius;
    return PointSegmentDistanceSquared(firstIsPoint ? first.a : second.a, segment.a, segment.b) <= reach * reach;
}

// False for shapes of two owners whose addresses differ in the low bits kept; true may still be two owners.
inline bool MaySharePackedOwner(const PackedShape& first, const PackedShape& second) {
    return ((first.tag ^ second.tag) & ~PackedShape::kKindMask) == 0;
}

}  // namespace engine
