// Putting meshes together from parts: where a part goes (At, turned about an axis) and the finished mesh named and
// shared as templates hold it.
#pragma once

#include <memory>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh.hpp"

namespace content {

inline glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1)) {
    return glm::scale(glm::translate(glm::mat4(1), position), scale);
}

inline glm::mat4 TurnedX(float degrees) { return glm::rotate(glm::mat4(1), glm::radians(degrees), glm::vec3(1, 0, 0)); }
inline glm::mat4 TurnedY(float degrees) { return glm::rotate(glm::mat4(1), glm::radians(degrees), glm::vec3(0, 1, 0)); }
inline glm::mat4 TurnedZ(float degrees) { return glm::rotate(glm::mat4(1), glm::radians(degrees), glm::vec3(0, 0, 1)); }

inline std::shared_ptr<const engine::Mesh> Share(engine::Mesh mesh, const char* name) {
    mesh.name = name;
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

}  // namespace content
