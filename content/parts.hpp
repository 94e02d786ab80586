// Small builders that content uses everywhere: a child object drawing a mesh, and templates by name.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "content/meshes.hpp"
#include "content/palette.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class ResourceRegistry;
class SkinnedMeshRenderer;
}  // namespace engine

namespace content {

// A child object under parent that draws mesh with material at a local placement.
engine::MeshRenderer& AddMeshChild(engine::GameObject& parent, std::string name, const MeshPtr& mesh,
                                   const MaterialPtr& material, glm::vec3 localPosition,
                                   glm::vec3 localScale = glm::vec3(1), glm::quat localRotation = {1, 0, 0, 0});
// The same on the object itself.
engine::MeshRenderer& AddMesh(engine::GameObject& object, const MeshPtr& mesh, const MaterialPtr& material);
engine::SkinnedMeshRenderer& AddSkinnedMesh(engine::GameObject& object, const MeshPtr& mesh,
                                            const MaterialPtr& material);

// Registers a template whose clone root gets tag and scale and is then filled by build.
void RegisterTemplate(engine::ResourceRegistry& registry, std::string name, std::string tag,
                      std::function<void(engine::GameObject&)> build, float scale = 1.0f);

}  // namespace content
