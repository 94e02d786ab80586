#include "content/screen_extent.hpp"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/canvas.hpp"

namespace content {

std::optional<Stretch> OnScreen(const engine::GameObject& object, const engine::Camera& camera,
                                const engine::Canvas& canvas) {
    std::optional<Stretch> seen;
    const auto take = [&](const engine::Transform& t, const auto& self) -> void {
        if (const auto* renderer = t.gameObject().GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh) {
            const engine::MeshBounds& box = renderer->mesh->bounds;
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                      corner & 4 ? box.max.z : box.min.z};
                // Through the share of the camera's picture, whatever size the canvas was fitted to.
                const float share =
                    camera.WorldToScreenPoint(t.TransformPoint(local)).y / static_cast<float>(camera.pixelSize().y);
                const float y = (share - 0.5f) * canvas.size().y;
                seen = seen ? Stretch{std::min(seen->low, y), std::max(seen->high, y)} : Stretch{y, y};
            }
        }
        for (const engine::Transform* child : t.children()) self(*child, self);
    };
    take(object.transform(), take);
    return seen;
}

}  // namespace content
