/*
 * Each helper adds one collider component to the given object and copies the shape and trigger
 * flag into it, with no check on sizes, so callers must pass sensible ones.
 */
#include "content/colliders.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"

namespace content {

void AddBoxCollider(engine::GameObject& object, glm::vec3 center, glm::vec3 size, bool trigger) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.center = center;
    box.size = size;
    box.isTrigger = trigger;
}

// Returns the new component, unlike the box and capsule helpers, so a caller can go on adjusting
// the sphere without looking it up.
engine::SphereCollider& AddSphereCollider(engine::GameObject& object, glm::vec3 center, float radius, bool trigger) {
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.center = center;
    sphere.radius = radius;
    sphere.isTrigger = trigger;
    return sphere;
}

void AddCapsuleCollider(engine::GameObject& object, glm::vec3 center, float radius, float height, bool trigger) {
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.center = center;
    capsule.radius = radius;
    capsule.height = height;
    capsule.isTrigger = trigger;
}

}  // namespace content
