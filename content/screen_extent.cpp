/*
 * Projects the mesh bounds of an object tree through a camera and gathers them into one pixel
 * rectangle, whose low and high y are then rescaled to canvas units. An empty result passes
 * through both steps, so a tree without meshes gives no stretch rather than one of zero length.
 */
#include "content/screen_extent.hpp"

#include <glm/glm.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"

namespace content {

std::optional<engine::Rect> ScreenBounds(const engine::GameObject& object, const engine::Camera& camera) {
    std::optional<glm::vec2> low, high;
    const auto take = [&](const engine::Transform& t, const auto& self) -> void {
        if (const auto* renderer = t.gameObject().GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh) {
            const engine::MeshBounds& box = renderer->mesh->bounds;
            // Bits 0, 1 and 2 pick max over min for x, y and z, so corner 5 is max x, min y, max
            // z. All eight are projected because rotation and perspective can make any of them
            // outermost.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                      corner & 4 ? box.max.z : box.min.z};
                const glm::vec2 at(camera.WorldToScreenPoint(t.TransformPoint(local)));
                low = low ? glm::min(*low, at) : at;
                high = high ? glm::max(*high, at) : at;
            }
        }
        for (const engine::Transform* child : t.children()) self(*child, self);
    };
    take(object.transform(), take);
    if (!low || !high) return std::nullopt;
    return engine::Rect{*low, *high - *low};
}

std::optional<Stretch> OnScreen(const engine::GameObject& object, const engine::Camera& camera,
                                const engine::Canvas& canvas) {
    const std::optional<engine::Rect> bounds = ScreenBounds(object, camera);
    if (!bounds) return std::nullopt;
    // Through the share of the camera's picture, whatever size the canvas was fitted to.
    const float pixels = static_cast<float>(camera.pixelSize().y);
    // With a picture 2000 pixels high and a canvas 1000 units high, y 1500 gives (0.75 - 0.5) *
    // 1000 = 250.
    const auto canvasY = [&](float y) { return (y / pixels - 0.5f) * canvas.size().y; };
    return Stretch{canvasY(bounds->min.y), canvasY(bounds->max().y)};
}

}  // namespace content
