// Collision volumes for content, in one place: the box, sphere and capsule colliders of templates and the scene.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace content {

void AddBoxCollider(engine::GameObject& object, glm::vec3 center, glm::vec3 size, bool trigger);
void AddSphereCollider(engine::GameObject& object, glm::vec3 center, float radius, bool trigger);
// Upright along y.
void AddCapsuleCollider(engine::GameObject& object, glm::vec3 center, float radius, float height, bool trigger);

}  // namespace content
