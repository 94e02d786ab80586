/*
 * Finds a variant shape's bounding box through its held type's overload.
 */
#include "platform/physics/shape.hpp"

namespace engine {

Aabb Bounds(const Shape& shape) {
    // An alternative lacking its own overload would convert back to Shape and recurse endlessly.
    return std::visit([](const auto& s) { return Bounds(s); }, shape);
}

}  // namespace engine
