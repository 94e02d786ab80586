#include "app/tutorial_bot.hpp"

#include "game/flow/level_manager.hpp"
#include "game/turrets/build_turret.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/rect_transform.hpp"

namespace app {
namespace {

// The start press once the level is shown, and a player's beat between two taps.
constexpr double kStartAt = 1.0;
constexpr double kBeat = 0.25;

bool PanelOpen() {
    const BuildTurret* build = BuildTurret::instance.get();
    return build && build->buildPaneL && build->buildPaneL->activeInHierarchy();
}

}  // namespace

void TutorialBot::StartLevel(int /*level*/) {
    started_ = false;
    shownAt_.fill(-1);
    hint_ = Hint::Waiting;
    nextActionAt_ = kStartAt;
}

void TutorialBot::Act(double elapsed) {
    const LevelManager* level = LevelManager::instance.get();
    if (!level || level->isOver || level->isFail) return;
    for (std::size_t i = 0; i < shownAt_.size(); ++i) {
        const bool shown = i < level->hand.size() && level->hand[i] && level->hand[i]->activeInHierarchy();
        if (!shown)
            shownAt_[i] = -1;
        else if (shownAt_[i] < 0)
            shownAt_[i] = elapsed;
    }
    if (elapsed + 1e-9 < nextActionAt_) return;
    if (!started_) {
        if (actor_.PressQuietly("StartButton")) started_ = true;
        nextActionAt_ = elapsed + kBeat;
        return;
    }
    if (BuildForHint() || TapHand(elapsed)) nextActionAt_ = elapsed + kBeat;
}

bool TutorialBot::BuildForHint() {
    if (hint_ == Hint::SpotTapped && !PanelOpen()) hint_ = Hint::Waiting;  // the tap met no spot: tap its hand again
    if (hint_ == Hint::RedTapped && !PanelOpen()) hint_ = Hint::Built;     // the build closed the panel
    if (hint_ != Hint::SpotTapped && hint_ != Hint::RedTapped) return false;
    // Red until it is built: a press the money cannot pay for yet leaves the panel open.
    const engine::GameObject* red = engine::FindByName("RedButton");
    const auto* rect = red ? red->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    actor_.TapAt(rect->screenCentre());
    hint_ = Hint::RedTapped;
    return true;
}

bool TutorialBot::TapHand(double elapsed) {
    const LevelManager& level = *LevelManager::instance;
    for (int i = 0; i < kHands; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (shownAt_[index] < 0 || elapsed + 1e-9 < shownAt_[index] + reaction_) continue;
        if (i == kHintHand && hint_ != Hint::Waiting) continue;
        const auto* finger = level.hand[index]->GetComponent<engine::RectTransform>();
        if (!finger) continue;
        // The hand's pivot is its fingertip.
        actor_.TapAt(finger->worldPosition());
        if (i == kHintHand) hint_ = Hint::SpotTapped;
        return true;
    }
    return false;
}

}  // namespace app
