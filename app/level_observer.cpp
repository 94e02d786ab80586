#include "app/level_observer.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "content/boss_templates.hpp"
#include "game/waves/boss.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/world.hpp"

namespace app {
namespace {

// What the boss leaves when it reaches the queen, and not when it is shot dead.
constexpr const char* kQueenDeadClone = "QueenDead(Clone)";

// The names of the colours' death effects once cloned; empty for a colour that leaves none.
const std::array<std::string, kMinionColours.size()>& DeathEffectClones() {
    static const std::array<std::string, kMinionColours.size()> names = [] {
        std::array<std::string, kMinionColours.size()> made;
        for (std::size_t c = 0; c < made.size(); ++c)
            if (!kMinionColours[c].deathEffect.empty())
                made[c] = std::string(kMinionColours[c].deathEffect) + "(Clone)";
        return made;
    }();
    return names;
}

}  // namespace

std::size_t LevelObserver::FirstNew(const std::vector<std::unique_ptr<engine::GameObject>>& objects) const {
    // Objects join the list at its end and leave it without reordering it, so every object made since the last call
    // comes after any object that was there then. The nearest such one to the end ends the search: the last object
    // seen, else the newest minion or effect still counted.
    const engine::GameObject* newest = newest_.get();
    const engine::GameObject* minion = nullptr;
    for (auto t = tracked_.rbegin(); t != tracked_.rend() && !minion; ++t) minion = t->object.get();
    const engine::GameObject* effect = nullptr;
    for (auto e = effects_.rbegin(); e != effects_.rend() && !effect; ++e) effect = e->get();
    if (!newest && !minion && !effect) return 0;
    std::size_t from = objects.size();
    while (from > 0) {
        const engine::GameObject* object = objects[from - 1].get();
        if (object == newest || object == minion || object == effect) break;
        --from;
    }
    return from;
}

void LevelObserver::Meet(engine::GameObject& object, std::array<int, 4>& newDeaths) {
    if (object.destroyed()) return;
    if (!counts_.bossReleased && object.name == content::kBossClone) {
        counts_.bossReleased = true;
        boss_ = object;
    }
    const bool root = !object.transform().parent();
    for (std::size_t c = 0; c < kMinionColours.size(); ++c) {
        if (root && object.tag == kMinionColours[c].minionTag) {
            ++counts_.released[c];
            tracked_.push_back({engine::Ref<engine::GameObject>(object), object.GetComponent<Enemy>(),
                                object.GetComponent<StickMan>(), c});
            return;
        }
        const std::string& effect = DeathEffectClones()[c];
        if (!effect.empty() && object.name == effect) {
            ++newDeaths[c];
            effects_.emplace_back(object);
            return;
        }
    }
}

void LevelObserver::WatchBoss(engine::World& world) {
    if (!counts_.bossReleased || std::string_view(counts_.bossOutcome) != "none") return;
    if (boss_ && !boss_->destroyed()) {
        if (const Boss* boss = boss_->GetComponent<Boss>()) counts_.bossHealth = boss->health;
        return;
    }
    if (world.FindByName(kQueenDeadClone)) {
        counts_.bossOutcome = "reachedQueen";
    } else {
        counts_.bossOutcome = "killed";
        counts_.bossHealth = std::min(counts_.bossHealth, 0);
    }
}

void LevelObserver::Observe(engine::World& world) {
    const auto& objects = world.objects();
    std::array<int, kMinionColours.size()> newDeaths{};
    const std::size_t from = FirstNew(objects);
    for (std::size_t i = from; i < objects.size(); ++i) Meet(*objects[i], newDeaths);
    newest_ = objects.empty() ? nullptr : objects.back().get();
    WatchBoss(world);

    std::size_t kept = 0;
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        Tracked& t = tracked_[i];
        if (t.object && !t.object->destroyed()) {
            if (const Enemy* enemy = t.enemy.get())
                t.metEndTrigger = t.metEndTrigger || enemy->isOver;
            else if (const StickMan* stickMan = t.stickMan.get())
                t.metEndTrigger = t.metEndTrigger || stickMan->isOver;
            if (kept != i) tracked_[kept] = t;
            ++kept;
        } else if (newDeaths[t.colour] > 0) {
            --newDeaths[t.colour];
            ++counts_.killed;
        } else if (t.metEndTrigger) {
            ++counts_.reachedQueen;
        } else {
            ++counts_.removedOtherwise;
        }
    }
    tracked_.resize(kept);
    std::erase_if(effects_, [](const engine::Ref<engine::GameObject>& effect) { return !effect; });
}

}  // namespace app
