// Collision volumes for content, in one place: the box, sphere and capsule colliders of templates and the scene.
#pragma once

#include <cstddef>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class SphereCollider;
}

namespace content {

void AddBoxCollider(engine::GameObject& object, glm::vec3 center, glm::vec3 size, bool trigger);
engine::SphereCollider& AddSphereCollider(engine::GameObject& object, glm::vec3 center, float radius, bool trigger);
// Upright along y.
void AddCapsuleCollider(engine::GameObject& object, glm::vec3 center, float radius, float height, bool trigger);

// Each colour's minions on a layer of their own (in the spawner's slot order), so that a turret's range pairs with its
// own colour's minions only, the only ones it takes.
constexpr int kFirstMinionLayer = 8;
constexpr int MinionLayer(std::size_t slot) { return kFirstMinionLayer + static_cast<int>(slot); }

}  // namespace content
