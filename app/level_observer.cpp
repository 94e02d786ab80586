#include "app/level_observer.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/waves/boss.hpp"
#include "game/waves/enemy.hpp"
#include "game/waves/minion_colours.hpp"
#include "game/waves/stick_man.hpp"
#include "platform/core/world.hpp"

namespace app {
namespace {

constexpr const char* kBossClone = "Boss(Clone)";
// What the boss leaves when it reaches the queen, and not when it is shot dead.
constexpr const char* kQueenDeadClone = "QueenDead(Clone)";

// Whether a minion has turned toward the queen at the end trigger.
bool HasMetEndTrigger(const engine::GameObject& minion) {
    if (const Enemy* enemy = minion.GetComponent<Enemy>()) return enemy->isOver;
    if (const StickMan* stickMan = minion.GetComponent<StickMan>()) return stickMan->isOver;
    return false;
}

}  // namespace

void LevelObserver::WatchBoss(engine::World& world) {
    if (!counts_.bossReleased) {
        engine::GameObject* boss = world.FindByName(kBossClone);
        if (!boss) return;
        counts_.bossReleased = true;
        boss_ = boss;
    }
    if (boss_ && !boss_->destroyed()) {
        if (const Boss* boss = boss_->GetComponent<Boss>()) counts_.bossHealth = boss->health;
        return;
    }
    if (std::string_view(counts_.bossOutcome) != "none") return;
    if (world.FindByName(kQueenDeadClone)) {
        counts_.bossOutcome = "reachedQueen";
    } else {
        counts_.bossOutcome = "killed";
        counts_.bossHealth = std::min(counts_.bossHealth, 0);
    }
}

bool LevelObserver::FirstSight(const engine::GameObject& object) {
    return seen_.emplace(object.slot(), object.generation()).second;
}

void LevelObserver::Observe(engine::World& world) {
    std::array<int, kMinionColours.size()> newDeaths{};
    for (const auto& owned : world.objects()) {
        engine::GameObject& object = *owned;
        if (object.destroyed()) continue;
        for (std::size_t c = 0; c < kMinionColours.size(); ++c) {
            const MinionColour& colour = kMinionColours[c];
            if (object.tag == colour.minionTag && !object.transform().parent() && FirstSight(object)) {
                ++counts_.released[c];
                tracked_.push_back({engine::Ref<engine::GameObject>(object), c});
            } else if (!colour.deathEffect.empty() && object.name == std::string(colour.deathEffect) + "(Clone)" &&
                       FirstSight(object)) {
                ++newDeaths[c];
            }
        }
    }
    WatchBoss(world);

    std::vector<Tracked> present;
    present.reserve(tracked_.size());
    for (Tracked& t : tracked_) {
        if (t.object && !t.object->destroyed()) {
            t.metEndTrigger = t.metEndTrigger || HasMetEndTrigger(*t.object);
            present.push_back(t);
        } else if (newDeaths[t.colour] > 0) {
            --newDeaths[t.colour];
            ++counts_.killed;
        } else if (t.metEndTrigger) {
            ++counts_.reachedQueen;
        } else {
            ++counts_.removedOtherwise;
        }
    }
    tracked_ = std::move(present);
}

}  // namespace app
