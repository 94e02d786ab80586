#include "app/auto_bot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "content/turret_templates.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/build_panel.hpp"
#include "game/turrets/build_turret.hpp"
#include "game/waves/level_plan.hpp"
#include "game/waves/spawner.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/path/spline_path.hpp"

namespace app {
namespace {

// A player's pace: the first press once the level is shown, then a beat between taps and presses.
constexpr double kStartAt = 1.0;
constexpr double kBeat = 0.25;
// How far a turret reaches from its spot, scene units, and the step at which the path is measured.
constexpr float kTurretReach = content::kTurretRange;
constexpr float kPathStep = 0.5f;
// The in-level money that wins a level judged by money, and the share of the money still to come that the bot
// counts on when it decides whether a turret leaves enough: on level 1 two turrets must do, so it counts on the whole
// red wave; later waves bring more than enough and it counts on a part only.
constexpr int kWinningMoney = 170;
constexpr float kCountedShareLevelOne = 1.0f;
constexpr float kCountedShareLater = 0.4f;
constexpr int kAverageKillReward = 15;
// Where the queen judges, the red turrets built before any other colour.
constexpr int kHeldRedTurrets = 3;
// Where the queen judges, what the bot keeps once its red line stands: the next level starts on half the money a
// won level leaves, and a player who spends it all starts the next one unable to build.
constexpr int kSavings = 250;

constexpr const char* kButtons[] = {"RedButton", "PurpleButton", "GreenButton"};

bool PanelOpen() {
    const BuildTurret* build = BuildTurret::instance.get();
    return build && build->buildPaneL && build->buildPaneL->activeInHierarchy();
}

}  // namespace

AutoBot::AutoBot(TimelineActor& actor, const content::Content& content, double tapsPerSecond, double tapEarly)
    : actor_(actor), content_(content), boss_(actor, tapsPerSecond, tapEarly) {}

void AutoBot::StartLevel(int level) {
    level_ = level;
    started_ = false;
    boss_.StartLevel();
    building_.reset();
    razing_ = false;
    nextActionAt_ = kStartAt;
    std::fill(std::begin(built_), std::end(built_), 0);
    spots_.clear();
    path_.clear();
    tutorSpots_.clear();
    const content::Layout* layout = content_.FindLayout(LevelManager::LayoutNumber(level));
    if (!layout) return;
    for (const glm::vec3& spot : layout->buildSpots) spots_.emplace_back(spot.x, spot.z);
    for (const engine::PathSample& s : engine::SplinePath(layout->pathPoints).Sample(kPathStep))
        path_.emplace_back(s.position.x, s.position.z);
    // The tutorial's hands point at the first spot and then at the hint: on level 1 the first two turrets go there.
    if (level == 1 && !spots_.empty()) {
        tutorSpots_.push_back(0);
        if (layout->hint) {
            const glm::vec2 hint(layout->hint->x, layout->hint->z);
            std::size_t nearest = 0;
            for (std::size_t i = 1; i < spots_.size(); ++i)
                if (glm::distance(spots_[i], hint) < glm::distance(spots_[nearest], hint)) nearest = i;
            if (nearest != 0) tutorSpots_.push_back(static_cast<int>(nearest));
        }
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
    if (RazePassedTurret(elapsed)) return;
    Build(elapsed);
}

int AutoBot::Progress(glm::vec2 ground) const {
    int nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < path_.size(); ++i)
        if (const float d = glm::distance(path_[i], ground); d < best) {
            best = d;
            nearest = static_cast<int>(i);
        }
    return nearest;
}

bool AutoBot::RazePassedTurret(double elapsed) {
    if (razing_) {
        actor_.PressQuietly("RazeButton");
        razing_ = false;
        nextActionAt_ = elapsed + kBeat;
        return true;
    }
    const engine::GameObject* spawnerObject = engine::FindByName("Spawner");
    const Spawner* spawner = spawnerObject ? spawnerObject->GetComponent<Spawner>() : nullptr;
    const BuildTurret* build = BuildTurret::instance.get();
    if (!PlanFor(level_).judgedByMoney || !spawner || !spawner->lastMinion || !build) return false;
    // How far along the path the least advanced minion is.
    int slowest = static_cast<int>(path_.size());
    for (const char* tag : {"RedEnemy", "PurpleEnemy", "GreenEnemy"})
        for (const engine::GameObject* minion : engine::FindAllWithTag(tag)) {
            const glm::vec3 at = minion->transform().position();
            slowest = std::min(slowest, Progress({at.x, at.z}));
        }
    for (std::size_t slot = 0; slot < build->turrets.size(); ++slot) {
        const engine::GameObject* turret = build->turrets[slot].get();
        if (!turret || slot >= build->rayTarget.size() || !build->rayTarget[slot]) continue;
        const glm::vec3 at = turret->transform().position();
        int reach = 0;
        for (std::size_t i = 0; i < path_.size(); ++i)
            if (glm::distance(path_[i], glm::vec2(at.x, at.z)) <= kTurretReach) reach = static_cast<int>(i);
        if (slowest <= reach) continue;
        TimelineAction tap;
        tap.kind = TimelineAction::Kind::TapTurret;
        tap.turret = static_cast<int>(slot);
        actor_.Fire(tap, level_);
        razing_ = true;
        nextActionAt_ = elapsed + kBeat;
        return true;
    }
    return false;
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

// Where the queen judges, the red turrets come first: she falls only once every colour has filled its quota, so
// a red line that no red minion gets through holds the level, and red is the cheapest and pays back soonest.
// Then the offered colour with the fewest turrets so far, the cheaper first among equals.
std::optional<AutoBot::Colour> AutoBot::NextColour() const {
    const LevelPlan& plan = PlanFor(level_);
    if (!plan.judgedByMoney && built_[static_cast<int>(Colour::Red)] < kHeldRedTurrets) return Colour::Red;
    std::optional<Colour> best;
    for (Colour c : {Colour::Red, Colour::Purple, Colour::Green}) {
        if (c == Colour::Purple && !plan.offersPurple) continue;
        if (c == Colour::Green && !plan.offersGreen) continue;
        if (!best || built_[static_cast<int>(c)] < built_[static_cast<int>(*best)]) best = c;
    }
    return best;
}

// The free spot whose turret would reach the most path that no standing turret reaches yet.
std::optional<int> AutoBot::BestFreeSpot() const {
    // A spot under a turret is hidden, and finding by name sees only shown objects.
    auto free = [](std::size_t spot) { return engine::FindByName("BuildSpot " + std::to_string(spot)) != nullptr; };
    for (int spot : tutorSpots_)
        if (free(static_cast<std::size_t>(spot))) return spot;
    std::vector<bool> reached(path_.size(), false);
    for (std::size_t spot = 0; spot < spots_.size(); ++spot) {
        if (free(spot)) continue;
        for (std::size_t i = 0; i < path_.size(); ++i)
            if (glm::distance(path_[i], spots_[spot]) <= kTurretReach) reached[i] = true;
    }
    std::optional<int> best;
    int bestCover = 0;
    for (std::size_t spot = 0; spot < spots_.size(); ++spot) {
        if (!free(spot)) continue;
        int cover = 0;
        for (std::size_t i = 0; i < path_.size(); ++i)
            if (!reached[i] && glm::distance(path_[i], spots_[spot]) <= kTurretReach) ++cover;
        if (!best || cover > bestCover) {
            best = static_cast<int>(spot);
            bestCover = cover;
        }
    }
    return best;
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
// should bring in; where the queen judges, nothing for the red line and then the savings.
int AutoBot::Reserve() const {
    const LevelManager* level = LevelManager::instance.get();
    if (!PlanFor(level_).judgedByMoney) return built_[static_cast<int>(Colour::Red)] < kHeldRedTurrets ? 0 : kSavings;
    if (!level) return 0;
    const float share = level_ == 1 ? kCountedShareLevelOne : kCountedShareLater;
    const int toCome = static_cast<int>(share * static_cast<float>(kAverageKillReward * level->totalMinion));
    return std::max(0, kWinningMoney - toCome);
}

}  // namespace app
