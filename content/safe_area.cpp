/*
 * Shrinks an element by the unsafe bands at its top and bottom, once at start and again in each
 * late update, so that a change of canvas size is followed.
 */
#include "content/safe_area.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

constexpr float kNotchedAspect = 2.0f;  ///< height over width from which a phone has a notch and a home bar
constexpr float kNotchShare = 0.05f;
constexpr float kHomeBarShare = 0.04f;

}  // namespace

glm::vec2 UnsafeShares(glm::ivec2 screen) {
    // A width of zero would pass the ratio test as tall, so it is ruled out first.
    if (screen.x <= 0 || static_cast<float>(screen.y) < kNotchedAspect * static_cast<float>(screen.x)) return {0, 0};
    return {kNotchShare, kHomeBarShare};
}

void SafeArea::Start() { Fit(); }

void SafeArea::LateUpdate() { Fit(); }

void SafeArea::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !canvas) return;
    const glm::vec2 size = canvas->size();
    const glm::vec2 shares = UnsafeShares(glm::ivec2(size * canvas->scaleFactor() + 0.5f));
    const float top = shares.x * size.y;
    const float bottom = shares.y * size.y;
    // On a canvas 1000 units high, 50 off the top and 40 off the bottom make the element 90
    // shorter and move it 5 down.
    rect->SetSizeDelta({0, -(top + bottom)});
    rect->SetAnchoredPosition({0, (bottom - top) * 0.5f});
}

}  // namespace content
