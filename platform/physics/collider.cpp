#include "platform/physics/collider.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics.hpp"

namespace engine {
namespace {

// The object's placement as the colliders read it: the world position and rotation, and the scale
// along its own axes (the lossy scale: exact unless a rotated child sits under an unevenly scaled parent).
struct Placement {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;

    glm::vec3 Point(glm::vec3 local) const { return position + rotation * (scale * local); }
};

// Deeper than this, the transform's own calls are used.
constexpr int kChainLimit = 16;

// Read in one walk up the parents, with the same products in the same order as the transform's own
// position(), rotation() and lossyScale(), which walk them once each.
Placement PlacementOf(const Transform& transform) {
    if (!transform.parent())
        return {transform.localPosition(), transform.localRotation(), glm::abs(transform.localScale())};
    std::array<const Transform*, kChainLimit> chain;
    int depth = 0;
    for (const Transform* up = transform.parent(); up; up = up->parent()) {
        if (depth == kChainLimit) return {transform.position(), transform.rotation(), glm::abs(transform.lossyScale())};
        chain[static_cast<std::size_t>(depth++)] = up;
    }
    const Transform& root = *chain[static_cast<std::size_t>(depth - 1)];
    glm::mat4 matrix = root.localMatrix();
    glm::quat rotation = root.localRotation();
    glm::vec3 scale = root.localScale();
    for (int i = depth - 2; i >= 0; --i) {
        const Transform& link = *chain[static_cast<std::size_t>(i)];
        matrix = matrix * link.localMatrix();
        rotation = rotation * link.localRotation();
        scale = scale * link.localScale();
    }
    return {glm::vec3(matrix * glm::vec4(transform.localPosition(), 1)), rotation * transform.localRotation(),
            glm::abs(scale * transform.localScale())};
}

}  // namespace

Collider::~Collider() {
    if (physics_) physics_->Remove(*this, false);
}

int Collider::layer() const { return gameObject().layer; }

void Collider::Awake() { world().Get<Physics>().Add(*this); }

void Collider::OnDestroy() {
    if (physics_) physics_->Remove(*this, true);
}

Shape Collider::WorldShape() const {
    Shape shape;
    PlaceShape(shape);
    return shape;
}

Aabb SphereCollider::PlaceShape(Shape& shape) const {
    const Placement placement = PlacementOf(transform());
    const glm::vec3& s = placement.scale;
    const Sphere sphere{placement.Point(center), std::abs(radius) * std::max({s.x, s.y, s.z})};
    shape = sphere;
    return Bounds(sphere);
}

Aabb BoxCollider::PlaceShape(Shape& shape) const {
    const Placement placement = PlacementOf(transform());
    const Box box{placement.Point(center), 0.5f * glm::abs(size) * placement.scale, placement.rotation};
    shape = box;
    return Bounds(box);
}

Aabb CapsuleCollider::PlaceShape(Shape& shape) const {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        if (!reportedDirection_)
            Log::Warn("capsule collider on \"", gameObject().name, "\" has direction ", direction,
                      " (0 x, 1 y, 2 z are meant); it runs along y");
        reportedDirection_ = true;
        axis = 1;
    }
    const Placement placement = PlacementOf(transform());
    const glm::vec3& s = placement.scale;
    const float worldRadius = std::abs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float reach = std::max(0.5f * std::abs(height) * s[axis] - worldRadius, 0.0f);
    glm::vec3 along(0);
    along[axis] = 1;
    const glm::vec3 middle = placement.Point(center);
    const glm::vec3 offset = placement.rotation * along * reach;
    const Capsule capsule{middle - offset, middle + offset, worldRadius};
    shape = capsule;
    return Bounds(capsule);
}

}  // namespace engine
