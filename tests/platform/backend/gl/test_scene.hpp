// Small scenes for the renderer's tests: objects with a camera, a light or a renderer, placed by hand.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/png_writer.hpp"

namespace engine::test {

// Places a camera that draws into a texture of its own. Only the texture's width and height are
// set; its pixels stay empty until a renderer fills them. The world owns the object, so the
// reference is valid only while the world keeps it.
inline Camera& AddCamera(World& world, glm::vec3 position, glm::vec3 target, glm::ivec2 pixels) {
    GameObject& object = world.CreateObject("Camera");
    object.transform().SetPosition(position);
    // Must follow SetPosition, since the direction is taken from where the object stands.
    object.transform().LookAt(target);
    Camera& camera = object.AddComponent<Camera>();
    camera.targetTexture = std::make_shared<RenderTexture>();
    camera.targetTexture->width = pixels.x;
    camera.targetTexture->height = pixels.y;
    return camera;
}

inline Light& AddLight(World& world, glm::vec3 eulerDegrees) {
    GameObject& object = world.CreateObject("Light");
    object.transform().SetEulerAngles(eulerDegrees);
    return object.AddComponent<Light>();
}

// Makes an object with a renderer of the given type, for instance a SkinnedMeshRenderer. The mesh
// must not be null: its name is read for the object, and that has to happen before the pointer is
// moved into the renderer.
template <class Renderer = MeshRenderer>
Renderer& AddRenderer(World& world, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                      glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject& object = world.CreateObject(mesh->name);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    Renderer& renderer = object.AddComponent<Renderer>();
    renderer.mesh = std::move(mesh);
    renderer.sharedMaterial = std::move(material);
    return renderer;
}

inline std::shared_ptr<Material> MakeMaterial(glm::vec4 color, std::string shader = "lit", bool transparent = false) {
    // Each call makes a new material object, so renderers meant to share one must be given the
    // same pointer.
    auto material = std::make_shared<Material>("Test", std::move(shader), color);
    material->SetTransparent(transparent);
    return material;
}

// The pixel under a screen point (origin bottom-left) of an image whose rows run from the top, as 0-1 values.
inline glm::vec4 PixelAt(const RenderTexture& image, glm::vec2 screen) {
    // Points outside the image read the nearest edge pixel. In a 120 x 160 image the point (60,
    // 158) lies in row 160 - 1 - 158 = 1, so its bytes start at (1 * 120 + 60) * 4 = 720. The
    // image must have been drawn before, since the pixel buffer is indexed without a look at its
    // size.
    const int x = glm::clamp(static_cast<int>(screen.x), 0, image.width - 1);
    const int y = glm::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]) / 255.0f;
}

// HUEWARD_RENDER_DUMP=folder keeps the test pictures there as PNG files, to look at.
inline void DumpPicture(const RenderTexture& image, const std::string& name) {
    // Without the variable nothing is written, so ordinary runs leave no files.
    if (const char* folder = std::getenv("HUEWARD_RENDER_DUMP"))
        WritePng(std::string(folder) + "/" + name + ".png", image.width, image.height, image.rgba);
}

}  // namespace engine::test
