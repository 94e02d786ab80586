#include "content/screen_pin.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

void ScreenPin::OnDestroy() {
    if (element) engine::Destroy(element->gameObject());
}

void ScreenPin::Place() {
    if (!element) return;
    const engine::Canvas* canvas = element->canvas();
    const engine::Camera* camera = engine::Camera::main();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(transform().position()) : glm::vec3(0);
    const bool shown = canvas && camera && screen.z > camera->nearClipPlane;
    element->gameObject().SetActive(shown);
    if (!shown) return;
    // Through the share of the camera's picture, so the element lands right whatever size the canvas was fitted to.
    const glm::vec2 share = glm::vec2(screen) / glm::vec2(camera->pixelSize());
    element->SetAnchoredPosition((share - 0.5f) * canvas->size());
}

}  // namespace content
