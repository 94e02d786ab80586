/*
 * Builds a whole packed record from a shape, with its kind in the two low bits cleared from the
 * owner's address.
 */
#include "platform/physics/packed_shape.hpp"

#include <variant>

namespace engine {

PackedShape Pack(const Shape& shape, const void* owner) {
    const auto ownerBits =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(owner)) & ~PackedShape::kKindMask;
    if (const Sphere* sphere = std::get_if<Sphere>(&shape))
        return {sphere->center, sphere->radius, sphere->center, ownerBits | PackedShape::kSphere};
    if (const Capsule* capsule = std::get_if<Capsule>(&shape))
        return {capsule->a, capsule->radius, capsule->b, ownerBits | PackedShape::kCapsule};
    // kOther alone exceeds the 1 that PackedTestable allows, so these zeros never pass for a
    // sphere.
    return {glm::vec3(0), 0, glm::vec3(0), ownerBits | PackedShape::kOther};
}

}  // namespace engine
