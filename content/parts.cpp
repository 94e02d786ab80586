/*
 * Turns a mesh and a material into a drawn object, and wraps a build function into a named
 * template. AddMeshChild creates and places a child, then leaves the renderer to AddMesh. Each
 * helper that adds a renderer returns it, so that the caller can go on to set things such as its
 * shadow.
 */
#include "content/parts.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace content {

engine::MeshRenderer& AddMeshChild(engine::GameObject& parent, std::string name, const MeshPtr& mesh,
                                   const MaterialPtr& material, glm::vec3 localPosition, glm::vec3 localScale,
                                   glm::quat localRotation) {
    engine::GameObject& child = parent.world().CreateObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    child.transform().SetLocalScale(localScale);
    child.transform().SetLocalRotation(localRotation);
    return AddMesh(child, mesh, material);
}

engine::MeshRenderer& AddMesh(engine::GameObject& object, const MeshPtr& mesh, const MaterialPtr& material) {
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterial = material;
    return renderer;
}

engine::SkinnedMeshRenderer& AddSkinnedMesh(engine::GameObject& object, const MeshPtr& mesh,
                                            const MaterialPtr& material) {
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = mesh;
    renderer.sharedMaterial = material;
    // One weight per blend shape of this mesh, all at zero; a null mesh gives an empty list. The
    // count is taken once, so a renderer given another mesh later needs its weights resized.
    renderer.blendShapeWeights.assign(mesh ? mesh->blendShapes.size() : 0, 0.0f);
    return renderer;
}

void RegisterTemplate(engine::ResourceRegistry& registry, std::string name, std::string tag,
                      std::function<void(engine::GameObject&)> build, float scale) {
    engine::Template description;
    description.name = std::move(name);
    description.scale = glm::vec3(scale);
    // The closure outlives this call, so it owns the tag and the builder. The tag is set first, so
    // build sees it and may replace it.
    description.build = [tag = std::move(tag), build = std::move(build)](engine::GameObject& root) {
        root.tag = tag;
        build(root);
    };
    registry.Register(std::move(description));
}

}  // namespace content
