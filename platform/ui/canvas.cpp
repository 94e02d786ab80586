/*
 * Scales the canvas to the screen and keeps its origin at the screen centre. Awake registers with
 * the UiSystem and makes the first fit; a later fit changes the stored values only if they differ,
 * but still ends in Place, which undoes outside changes to the transform.
 */
#include "platform/ui/canvas.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/math.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/ui_system.hpp"

namespace engine {

void Canvas::Awake() {
    if (transform().parent())
        Log::Warn("canvas \"", gameObject().name, "\" is not a root object; its elements will not be in screen pixels");
    world().Get<UiSystem>().Add(*this);
    Fit(world().screenSize());
}

void Canvas::Fit(glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) {
        Log::Error("canvas \"", gameObject().name, "\": reference resolution ", referenceResolution.x, " x ",
                   referenceResolution.y, " has no area; keeping the last fit");
        return;
    }
    const float match = Clamp01(matchWidthOrHeight);
    const float widthScale = static_cast<float>(screen.x) / referenceResolution.x;
    const float heightScale = static_cast<float>(screen.y) / referenceResolution.y;
    // With a 1080 x 1920 reference and a 2160 x 1920 screen the ratios are 2 and 1: a match of 0
    // gives 2, and 0.5 gives 2^0.5, about 1.41.
    const float scale = std::exp2(Lerp(std::log2(widthScale), std::log2(heightScale), match));
    const glm::vec2 size = glm::vec2(screen) / scale;
    if (screen != screen_ || scale != scale_ || size != size_) {
        // Anchored positions are derived from the parent rectangle, so size_ may change only
        // inside this call.
        KeepAnchoredPositions(transform(), [&] {
            screen_ = screen;
            scale_ = scale;
            size_ = size;
        });
    }
    Place();
}

void Canvas::Place() {
    transform().SetLocalPosition({glm::vec2(screen_) * 0.5f, 0});
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale(glm::vec3(scale_));
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    return (screenPoint - glm::vec2(screen_) * 0.5f) / scale_;
}

}  // namespace engine
