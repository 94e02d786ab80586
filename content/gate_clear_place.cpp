/*
 * Tries each place in turn by really moving the element there and comparing its screen rectangle
 * with the gate's, stopping at the first that fits.
 */
#include "content/gate_clear_place.hpp"

#include <optional>

#include "content/layout_templates.hpp"
#include "content/screen_extent.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

// Strict comparisons, so rectangles that merely share an edge do not meet.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

}  // namespace

void GateClearPlace::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || places.empty()) return;
    if (!gate_) gate_ = gameObject().world().FindByName(kGateName);
    const engine::Camera* camera = engine::Camera::main();
    const std::optional<engine::Rect> gate = gate_ && camera ? ScreenBounds(*gate_, *camera) : std::nullopt;
    for (const Placement& place : places) {
        Place(*rect, place);
        if (!gate || !Meet(rect->screenRect(), *gate)) return;
    }
    // The loop has left the element at the last place tried, so the first is put back.
    Place(*rect, places.front());
}

}  // namespace content
