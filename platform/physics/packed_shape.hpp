// A placed shape as the trigger pairing reads it, in half a cache line: a sphere or a capsule as the points within
// radius of the segment from a to b (a sphere's a and b are both its centre), and a tag of its kind and of the low
// bits of its owner's address. A pair's exact test then reads two of these and nothing else, but for a box or two
// capsules, which are tested from the shapes themselves.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <variant>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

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

#if defined(__SSE2__)
// Each lane's yes where its mask is set, else its no.
inline __m128 ChooseFour(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// The squared distance from each lane's point p to its segment from a along ab, with the sums and choices of the
// single test's PointSegmentDistanceSquared in the same order.
inline __m128 PointSegmentDistanceSquaredFour(__m128 px, __m128 py, __m128 pz, __m128 ax, __m128 ay, __m128 az,
                                              __m128 abx, __m128 aby, __m128 abz) {
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1);
    const __m128 lengthSquared =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(abx, abx), _mm_mul_ps(aby, aby)), _mm_mul_ps(abz, abz));
    const __m128 along =
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(px, ax), abx), _mm_mul_ps(_mm_sub_ps(py, ay), aby)),
                   _mm_mul_ps(_mm_sub_ps(pz, az), abz));
    __m128 t = _mm_div_ps(along, lengthSquared);
    t = ChooseFour(_mm_cmplt_ps(t, zero), zero, ChooseFour(_mm_cmplt_ps(one, t), one, t));  // as std::clamp(t, 0, 1)
    const __m128 hasLength = _mm_cmpnle_ps(lengthSquared, zero);
    const __m128 ox = _mm_sub_ps(px, ChooseFour(hasLength, _mm_add_ps(ax, _mm_mul_ps(abx, t)), ax));
    const __m128 oy = _mm_sub_ps(py, ChooseFour(hasLength, _mm_add_ps(ay, _mm_mul_ps(aby, t)), ay));
    const __m128 oz = _mm_sub_ps(pz, ChooseFour(hasLength, _mm_add_ps(az, _mm_mul_ps(abz, t)), az));
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(ox, ox), _mm_mul_ps(oy, oy)), _mm_mul_ps(oz, oz));
}
#endif

// A sphere against four spheres or capsules: bit l of the answer is PackedOverlaps(point, *segments[l]). Where SSE is
// at hand the four are tested at once, with the single test's sums in the same order, a lane each, and its choices
// made by masks.
inline unsigned PackedOverlapsFour(const PackedShape& point, const PackedShape* const (&segments)[4]) {
#if defined(__SSE2__)
    __m128 ax = _mm_load_ps(&segments[0]->a.x);  // a and radius, then b and tag, of each; turned into lanes
    __m128 ay = _mm_load_ps(&segments[1]->a.x);
    __m128 az = _mm_load_ps(&segments[2]->a.x);
    __m128 radius = _mm_load_ps(&segments[3]->a.x);
    _MM_TRANSPOSE4_PS(ax, ay, az, radius);
    __m128 bx = _mm_load_ps(&segments[0]->b.x);
    __m128 by = _mm_load_ps(&segments[1]->b.x);
    __m128 bz = _mm_load_ps(&segments[2]->b.x);
    __m128 tags = _mm_load_ps(&segments[3]->b.x);
    _MM_TRANSPOSE4_PS(bx, by, bz, tags);
    const __m128 distanceSquared =
        PointSegmentDistanceSquaredFour(_mm_set1_ps(point.a.x), _mm_set1_ps(point.a.y), _mm_set1_ps(point.a.z), ax, ay,
                                        az, _mm_sub_ps(bx, ax), _mm_sub_ps(by, ay), _mm_sub_ps(bz, az));
    const __m128 reach = _mm_add_ps(_mm_set1_ps(point.radius), radius);
    return static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(distanceSquared, _mm_mul_ps(reach, reach))));
#else
    unsigned overlapping = 0;
    for (unsigned l = 0; l < 4; ++l) overlapping |= PackedOverlaps(point, *segments[l]) ? 1u << l : 0u;
    return overlapping;
#endif
}

// False for shapes of two owners whose addresses differ in the low bits kept; true may still be two owners.
inline bool MaySharePackedOwner(const PackedShape& first, const PackedShape& second) {
    return ((first.tag ^ second.tag) & ~PackedShape::kKindMask) == 0;
}

}  // namespace engine
