/*
 * Works out the instruction's height each frame, in canvas units up from the canvas's middle. The
 * queen and her slots are merged into one vertical stretch, and the text goes under it, or over it
 * or under the top bar when too little room is left above the bottom safe edge. Its horizontal
 * position stays as it was.
 */
#include "content/instruction_place.hpp"

#include <algorithm>
#include <optional>

#include "content/boss_templates.hpp"
#include "content/safe_area.hpp"
#include "content/screen_extent.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"

namespace content {
namespace {

constexpr float kClearance = 30;  ///< canvas units kept between the instruction and the queen, her slots or the top bar

}  // namespace

void InstructionPlace::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    const engine::Camera* camera = engine::Camera::main();
    if (!rect || !canvas || !camera || canvas->size().y <= 0) return;
    engine::World& world = gameObject().world();
    if (!queen_) queen_ = world.FindByName("NewQueen");
    if (!slots_) slots_ = world.FindByName("QueenSlots");
    std::optional<Stretch> queen;
    for (const engine::GameObject* part : {queen_.get(), slots_.get()}) {
        const auto seen = part ? OnScreen(*part, *camera, *canvas) : std::nullopt;
        if (!seen) continue;
        queen = queen ? Stretch{std::min(queen->low, seen->low), std::max(queen->high, seen->high)} : *seen;
    }
    // With no stretch to keep clear of, the text keeps its last height.
    if (!queen) return;
    const glm::vec2 size = canvas->size();
    // Adding 0.5 before the cast rounds to whole pixels. On a canvas 1920 high with a bottom share
    // of 0.05, the edge lies at 96 - 960 = -864.
    const float safeBottom = UnsafeShares(glm::ivec2(size * canvas->scaleFactor() + 0.5f)).y * size.y - size.y * 0.5f;
    // Half the height at the pulse's largest: 200 high at 1.4 gives 140.
    const float reach = rect->size().y * 0.5f * pulse;
    float y = queen->low - kClearance - reach;
    if (y - reach < safeBottom)
        y = world.FindByName(kBossClone) ? queen->high + kClearance + reach : UnderTheTopBar(reach);
    // The text is placed in its parent, whose middle may lie off the canvas's.
    const auto* parent = rect->transform().parent();
    const auto* panel = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const float panelMiddle = panel ? canvas->ScreenToCanvas(panel->screenCentre()).y : 0.0f;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, y - panelMiddle});
}

float InstructionPlace::UnderTheTopBar(float reach) const {
    const glm::vec2 size = canvas->size();
    float ceiling = size.y * 0.5f - UnsafeShares(glm::ivec2(size * canvas->scaleFactor() + 0.5f)).x * size.y;
    // The glyphs' width at the pulse's largest, on the screen.
    const engine::Text* text = GetComponent<engine::Text>();
    const auto* rect = GetComponent<engine::RectTransform>();
    const engine::Rect drawn = text ? engine::TextScreenRect(*text) : rect->screenRect();
    // The drawn rectangle carries the current pulse, so that is divided out before the largest is
    // applied; otherwise the width, and with it the bars that count, would vary with the
    // animation. The floor keeps the division off zero.
    const float scale = std::max(transform().localScale().x, 0.01f);
    const float middle = drawn.centre().x;
    const float half = drawn.size.x * 0.5f / scale * pulse;
    for (const engine::Ref<engine::RectTransform>& bar : keepBelow) {
        if (!bar || !bar->gameObject().activeInHierarchy()) continue;
        const engine::Rect r = bar->screenRect();
        if (r.max().x <= middle - half || r.min.x >= middle + half) continue;
        ceiling = std::min(ceiling, canvas->ScreenToCanvas(r.min).y);
    }
    return ceiling - kClearance - reach;
}

}  // namespace content
