#include "app/auto_bot.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/waves/level_plan.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/path/spline_path.hpp"

namespace app {
namespace {

// A player's pace: the first press once the level is shown, then a beat between taps and presses.
constexpr double kStartAt = 1.0;
constexpr double kBeat = 0.3;
// How far a turret reaches from its spot, scene units, and the step at which the path is measured.
constexpr float kTurretReach = 10;
constexpr float kPathStep = 0.5f;
// The in-level money that wins a level judged by money, and what the bot counts on earning from each minion still
// to come when it decides whether a turret leaves enough.
constexpr int kWinningMoney = 170;
constexpr int kExpectedPerMinion = 10;

constexpr const char* kButtons[] = {"RedButton", "PurpleButton", "GreenButton"};

bool PanelOpen() {
    const BuildTurret* build = BuildTurret::instance.get();
    return build && build->buildPaneL && build->buildPaneL->activeInHierarchy();
}

}  // namespace

AutoBot::AutoBot(TimelineActor& actor, const content::Content& content)
    : actor_(actor), content_(content), boss_(actor) {}

void AutoBot::StartLevel(int level) {
    level_ = level;
    started_ = false;
    boss_.StartLevel();
    building_.reset();
    nextActionAt_ = kStartAt;
    std::fill(std::begin(built_), std::end(built_), 0);
    spotsByCover_.clear();
    const content::Layout* layout = content_.FindLayout(LevelManager::LayoutNumber(level));
    if (!layout) return;
    const engine::SplinePath path(layout->pathPoints);
    const std::vector<engine::PathSample> samples = path.Sample(kPathStep);
    std::vector<int> cover(layout->buildSpots.size(), 0);
    for (std::size_t i = 0; i < layout->buildSpots.size(); ++i) {
        const glm::vec2 spot(layout->buildSpots[i].x, layout->buildSpots[i].z);
        for (const engine::PathSample& s : samples)
            if (glm::distance(glm::vec2(s.position.x, s.position.z), spot) <= kTurretReach) ++cover[i];
        spotsByCover_.push_back(static_cast<int>(i));
    }
    std::stable_sort(spotsByCover_.begin(), spotsByCover_.end(),
                     [&](int a, int b) { return cover[static_cast<std::size_t>(a)] > cover[static_cast<std::size_t>(b)]; });
    // The tutorial's hand points at the first spot: on level 1 that is where the first turret goes.
    if (level == 1 && !layout->buildSpots.empty()) {
        spotsByCover_.erase(std::find(spotsByCover_.begin(), spotsByCover_.end(), 0));
        spotsByCover_.insert(spotsByCover_.begin(), 0);
    }
}

void AutoBot::Act(double elapsed) {
    // Once the boss walks, shooting it is all the hand does.
    if (boss_.Act(elapsed, level_)) return;
    if (elapsed + 1e-9 < nextActionAt_) return;
    const LevelManager* level = LevelManager::instance.get();
    if (!level || level->isOver || level->isFail) return;
    if (!started_) {
        if (actor_.PressQuietly("StartButton")) {
            started_ = true;
            nextActionAt_ = elapsed + kBeat;
        }
        return;
    }
    Build(elapsed);
}

void AutoBot::Build(double elapsed) {
    if (PanelOpen()) {
        // The panel opens at the tap and its buttons fan out: press once they are under the finger.
        if (building_ && GameManager::instance && GameManager::instance->money >= Cost(*building_) &&
            actor_.PressQuietly(kButtons[static_cast<int>(*building_)])) {
            ++built_[static_cast<int>(*building_)];
        } else {
            actor_.PressQuietly("CloseButton");
        }
        building_.reset();
        nextActionAt_ = elapsed + kBeat;
        return;
    }
    const std::optional<Colour> colour = NextColour();
    if (!colour || !GameManager::instance) return;
    if (GameManager::instance->money - Cost(*colour) < Reserve()) return;
    const std::optional<int> spot = BestFreeSpot();
    if (!spot) return;
    TimelineAction tap;
    tap.kind = TimelineAction::Kind::TapSpot;
    tap.spot = *spot;
    actor_.Fire(tap, level_);
    building_ = colour;
    nextActionAt_ = elapsed + kBeat;
}

// The offered colour with the fewest turrets so far, the cheaper first among equals.
std::optional<AutoBot::Colour> AutoBot::NextColour() const {
    const LevelPlan& plan = PlanFor(level_);
    std::optional<Colour> best;
    for (Colour c : {Colour::Red, Colour::Purple, Colour::Green}) {
        if (c == Colour::Purple && !plan.offersPurple) continue;
        if (c == Colour::Green && !plan.offersGreen) continue;
        if (!best || built_[static_cast<int>(c)] < built_[static_cast<int>(*best)]) best = c;
    }
    return best;
}

std::optional<int> AutoBot::BestFreeSpot() const {
    for (int spot : spotsByCover_)
        // A spot under a turret is hidden, and finding by name sees only shown objects.
        if (engine::FindByName("BuildSpot " + std::to_string(spot))) return spot;
    return std::nullopt;
}

int AutoBot::Cost(Colour colour) const {
    const BuildPanel* panel = BuildPanel::instance.get();
    const LevelPlan& plan = PlanFor(level_);
    switch (colour) {
        case Colour::Red: return panel ? panel->redCost : plan.redCost;
        case Colour::Purple: return panel ? panel->purpleCost : plan.purpleCost;
        case Colour::Green: return panel ? panel->greenCost : plan.greenCost;
    }
    return 0;
}

// What must stay after a build: on a level judged by money, the winning sum less what the rest of the wave
// should bring in.
int AutoBot::Reserve() const {
    const LevelManager* level = LevelManager::instance.get();
    if (!PlanFor(level_).judgedByMoney || !level) return 0;
    return std::max(0, kWinningMoney - kExpectedPerMinion * level->totalMinion);
}

}  // namespace app
