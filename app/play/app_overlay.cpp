/*
 * Keeps the quit question and the frame-rate corner alive over the game. What lasts is held in
 * asking_, quit_ and stats_; the objects on the canvas only mirror them, so Build() can make
 * everything anew at any frame. AfterFrame() first restores the canvas, then turns keys into
 * RequestQuit() or Dismiss(). Choosing to quit only sets quit_, which the play loop reads through
 * quitChosen().
 */
#include "app/play/app_overlay.hpp"

#include <vector>

#include "content/ui_parts.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {
namespace {

using content::Placement;

constexpr glm::vec4 kShade{0.02f, 0.03f, 0.08f, 0.6f};
constexpr glm::vec4 kBox{0.12f, 0.14f, 0.22f, 0.96f};
// Faces dark enough for their white labels to stand off them at better than 4.5 : 1.
constexpr glm::vec4 kYes{0.7f, 0.2f, 0.16f, 1};
constexpr glm::vec4 kNo = content::kGo;
constexpr glm::vec4 kStatsColour{1, 1, 0.6f, 1};
constexpr glm::vec2 kCentre{0.5f};

}  // namespace

AppOverlay::AppOverlay(engine::World& world, bool showFrameStats) : world_(world), showFrameStats_(showFrameStats) {
    Build();
}

void AppOverlay::AfterFrame() {
    // Comes before the keys, so that a question asked in this frame has a live prompt to show.
    if (!OnTop()) Build();
    const engine::InputState& input = world_.input();
    // Esc is tested first: when both keys go down in one frame while asking, the game quits.
    if (input.keyDown(engine::Key::Escape))
        RequestQuit();
    else if (asking_ && input.keyDown(engine::Key::Enter))
        Dismiss();
}

void AppOverlay::RequestQuit() {
    if (asking_) {
        quit_ = true;
        return;
    }
    // Set even when the prompt is gone; the next Build() then shows it from this flag.
    asking_ = true;
    if (prompt_) prompt_->SetActive(true);
}

void AppOverlay::Dismiss() {
    asking_ = false;
    if (prompt_) prompt_->SetActive(false);
}

void AppOverlay::AddFrame(double now, int drawCalls) {
    // Add() stands first so that the frame is counted even while there is no label to write to.
    if (stats_.Add(now, drawCalls) && statsText_) statsText_->text = stats_.Text();
}

bool AppOverlay::OnTop() {
    if (!canvas_) return false;
    const std::vector<engine::Canvas*> canvases = world_.Get<engine::UiSystem>().canvases();
    return !canvases.empty() && canvases.back() == canvas_.get();
}

void AppOverlay::Build() {
    // The old canvas may still be alive, merely no longer last; without this there would be two.
    if (canvas_) world_.Destroy(canvas_->gameObject());
    engine::World::BuildScope scope(world_);
    engine::GameObject& root = world_.CreateObject("AppOverlay");
    canvas_ = root.AddComponent<engine::Canvas>();

    engine::GameObject& prompt = content::AddElement(root, "QuitPrompt", Placement::Stretch()).gameObject();
    // The shade takes every tap that misses the buttons, so none reaches the game meanwhile.
    content::AddPicture(prompt, "Shade", "", kShade, Placement::Stretch()).raycastTarget = true;
    engine::GameObject& box =
        content::AddPicture(prompt, "Box", content::kRoundedSprite, kBox, Placement::At(kCentre, {0, 0}, {820, 520}))
            .gameObject();
    content::AddLabel(box, "Title", "QUIT HUEWARD?", 84, Placement::At(kCentre, {0, 110}, {780, 140}));
    content::AddButton(box, "YesButton", "YES", Placement::At(kCentre, {-190, -110}, {320, 150}), kYes,
                       [this] { quit_ = true; });
    content::AddButton(box, "NoButton", "NO", Placement::At(kCentre, {190, -110}, {320, 150}), kNo,
                       [this] { Dismiss(); });
    prompt.SetActive(asking_);
    prompt_ = prompt;

    // Anchor and pivot are both the top left corner, so the label's own corner sits 24 in from the
    // left and 24 down.
    Placement corner = Placement::At({0, 1}, {24, -24}, {700, 64});
    corner.pivot = {0, 1};
    engine::Text& stats = content::AddLabel(root, "FrameStats", stats_.Text(), 44, corner, kStatsColour);
    stats.alignment = engine::TextAlign::TopLeft;
    stats.gameObject().SetActive(showFrameStats_);
    statsText_ = stats;
}

}  // namespace app
