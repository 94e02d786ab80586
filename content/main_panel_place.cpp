#include "content/main_panel_place.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/layout_templates.hpp"
#include "content/screen_extent.hpp"
#include "content/short_screen_place.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

constexpr float kTopMargin = 70;     ///< canvas units from the screen's top to the title's, as on a tall screen
constexpr float kClearance = 30;     ///< canvas units kept between the panel and the gate or the queen
constexpr float kStillThere = 0.5f;  ///< canvas units a new height must differ by to move the panel

}  // namespace

void MainPanelPlace::Start() { Fit(); }

void MainPanelPlace::LateUpdate() { Fit(); }

void MainPanelPlace::Fit() {
    if (!title || !start || !canvas) return;
    if (canvas->size().x <= 0) return;
    if (!IsShortScreen(*canvas)) {
        if (placed_ && placedTall_) return;
        Place(*title, titleTall);
        Place(*start, startTall);
        placed_ = placedTall_ = true;
        return;
    }
    const float height = TitleHeightOnShortScreen();
    if (placed_ && !placedTall_ && std::abs(height - placedHeight_) < kStillThere) return;
    Place(*title, Placement::At(kCentre, {0, height}, titleTall.size));
    Place(*start, Placement::At(kCentre, {0, height - startBelowTitle}, startTall.size));
    placed_ = true;
    placedTall_ = false;
    placedHeight_ = height;
}

float MainPanelPlace::TitleHeightOnShortScreen() {
    if (!queen_) queen_ = gameObject().world().FindByName("NewQueen");
    if (!gate_) gate_ = gameObject().world().FindByName(kGateName);
    const float half = canvas->size().y * 0.5f;
    std::vector<Stretch> free{{-half, half - kTopMargin}};
    if (const engine::Camera* camera = engine::Camera::main()) {
        if (queen_)
            if (const auto seen = OnScreen(*queen_, *camera, *canvas)) free[0].low = seen->high + kClearance;
        if (gate_)
            if (const auto seen = OnScreen(*gate_, *camera, *canvas)) {
                const Stretch whole = free[0];
                free = {{whole.low, std::min(whole.high, seen->low - kClearance)},
                        {std::max(whole.low, seen->high + kClearance), whole.high}};
            }
    }
    const Stretch longest =
        *std::max_element(free.begin(), free.end(), [](Stretch a, Stretch b) { return a.length() < b.length(); });
    // The title and START, START drawn at its pulse's largest, centred in it.
    const float above = titleTall.size.y * 0.5f;
    const float below = startBelowTitle + startTall.size.y * 0.5f * startGrowth;
    const float titleInCanvas = (longest.low + longest.high) * 0.5f - (above - below) * 0.5f;
    // The title is placed in its parent, the panel, whose middle may lie off the canvas's (a notch's safe area).
    const auto* parent = title->transform().parent();
    const auto* panel = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const float panelMiddle = panel ? canvas->ScreenToCanvas(panel->screenCentre()).y : 0.0f;
    return titleInCanvas - panelMiddle;
}

}  // namespace content
