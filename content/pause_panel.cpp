/*
 * Assembles the pause screen from the shared interface builders, leaves it invisible and hands its
 * CanvasGroup to the menu, which shows the whole panel through that one group.
 */
#include "content/pause_panel.hpp"

#include "content/settings_menu.hpp"
#include "content/ui_parts.hpp"
#include "game/ui/pause_menu.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

constexpr glm::vec4 kShade{0, 0, 0, 0.55f};
constexpr glm::vec4 kBox{0.12f, 0.14f, 0.22f, 0.97f};
// Canvas units between the toggles' middles: 240 puts them at x -120 and 120 in the box.
constexpr float kToggleApart = 240;

}  // namespace

void BuildPausePanel(engine::GameObject& canvas, PauseMenu& menu, SettingsPanel& settings) {
    engine::GameObject& panel = AddElement(canvas, "PausePanel", Placement::Stretch()).gameObject();
    AddPicture(panel, "Shade", "", kShade, Placement::Stretch()).raycastTarget = true;
    engine::GameObject& box =
        AddPicture(panel, "Box", kRoundedSprite, kBox, Placement::At(kCentre, {0, 40}, {760, 660})).gameObject();
    AddLabel(box, "PauseTitle", "PAUSED", 100, Placement::At(kCentre, {0, 220}, {700, 140}));
    AddOpenSettingToggles(box, "Pause", {0, 30}, kToggleApart, settings);
    const engine::Ref<PauseMenu> self(menu);
    AddButton(box, "ResumeButton", "RESUME", Placement::At(kCentre, {0, -190}, {520, 160}), kGo, [self] {
        if (self) self->OnPressResume();
    });
    // Alpha 0 only makes the panel invisible; with blocksRaycasts left on, the full-screen shade
    // would still take taps during play.
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    menu.pausePanel = group;
}

}  // namespace content
