/*
 * Checks the canvas's proportions every frame, but places the element again only when the answer
 * changes.
 */
#include "content/short_screen_place.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {

bool IsShortScreen(const engine::Canvas& canvas) {
    const glm::vec2 size = canvas.size();
    // The width test comes first to avoid dividing by zero; 3 : 4 gives 1.33, which is short, and
    // 9 : 16 gives 1.78, which is not.
    return size.x > 0 && size.y / size.x < kShortScreenBelow;
}

void ShortScreenPlace::Start() { Fit(); }

void ShortScreenPlace::LateUpdate() { Fit(); }

void ShortScreenPlace::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || !canvas) return;
    const int wanted = IsShortScreen(*canvas) ? 1 : 0;
    // placed_ starts at -1, which matches neither answer, so the first fit that has a canvas
    // places the element.
    if (wanted == placed_) return;
    Place(*rect, wanted ? shortScreen : tall);
    placed_ = wanted;
}

void PlaceForTheScreen(engine::GameObject& element, engine::GameObject& canvas, const Placement& tall,
                       const Placement& shortScreen) {
    auto& place = element.AddComponent<ShortScreenPlace>();
    place.tall = tall;
    place.shortScreen = shortScreen;
    place.canvas = canvas.GetComponent<engine::Canvas>();
}

}  // namespace content
