// The world's frame at scale, headless: level 5 with a crowd of minions of the three wave colours standing along the
// first part of the road at once, and two hundred turrets of those colours, on the layout's build spots and then
// beside the road, queuing, aiming and firing at it. Every system and script of the world's frame runs, as in play,
// and the wave is live while it is timed: the turrets stood before the crowd came, their reload clocks out of step
// as if built one by one, so that they fire from the crowd's first frames and on through every timed frame;
// projectiles fly and minions die; and the level is undecided from the first timed frame to the last (the crowd is
// far enough from the queen, and counted in the wave). The benchmark checks all
// of it at its end and reports an error where a timed frame missed any of it. Without turrets, the same crowd shows
// what the minions cost by themselves.
#include <benchmark/benchmark.h>

#include <string>

#include "app/headless_session.hpp"
#include "bench/app/level_setup.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/turrets/fire_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/physics/physics.hpp"

namespace {

constexpr double kTurretsBuilt = 12.0;  ///< seconds from the scene load: the countdown runs, no minion walks yet
constexpr double kCrowdComes = 14.0;    ///< the turrets have started and stand idle
constexpr int kWarmUp = 30;             ///< frames before the timing: the first shots are in flight, the first minions dead
constexpr int kFrames = 60;             ///< one second of play
// The crowd stands from 5 % to 60 % of the road: at 30 units a second its front is still far from the end trigger
// after the warm-up and the timed second, so that no minion reaches the queen and decides the level.
constexpr double kCrowdFrom = 0.05;
constexpr double kCrowdTo = 0.60;

struct Wave {
    int money = 0;
    int totalMinion = 0;
    bool decided = false;
};

Wave Now() {
    Wave wave;
    if (GameManager::instance) wave.money = GameManager::instance->money;
    if (const LevelManager* level = LevelManager::instance.get()) {
        wave.totalMinion = level->totalMinion;
        wave.decided = level->isOver || level->isFail;
    }
    return wave;
}

// The projectiles in the scene, and of them those made after `after` (the world keeps its objects in creation order).
struct Shots {
    int present = 0;
    int firedSince = 0;
};

Shots CountShots(const engine::World& world, const engine::GameObject* after) {
    Shots shots;
    bool since = after == nullptr;
    for (const auto& object : world.objects()) {
        if (object->GetComponent<FireScript>()) {
            ++shots.present;
            shots.firedSince += since ? 1 : 0;
        }
        if (object.get() == after) since = true;
    }
    return shots;
}

// What a live wave's timed second must have shown; empty when it did.
std::string Missed(const Wave& start, const Wave& end, const Shots& atStart, const Shots& atEnd, bool turrets) {
    if (start.decided || end.decided) return "the level was decided while timed";
    if (end.totalMinion <= 0) return "the wave's count reached 0 while timed";
    if (!turrets) return {};
    if (atStart.present == 0) return "no projectile was in flight at the first timed frame";
    if (atEnd.firedSince == 0) return "no turret fired while timed";
    if (end.money <= start.money) return "no minion was killed while timed";
    return {};
}

void BM_WorldFrameLevel5Crowd(benchmark::State& state) {
    const int minions = static_cast<int>(state.range(0));
    const int turrets = static_cast<int>(state.range(1));
    app::GameOptions options;
    options.content.level = 5;
    app::HeadlessSession session{options, 1, 60, "bench"};
    session.StartTimeline(bench::PressStart());
    while (session.elapsed() < kTurretsBuilt) session.Frame();
    const engine::SplinePath* road = bench::Road();
    if (!road) {
        state.SkipWithError("level 5 has no road tagged \"sc\"");
        return;
    }
    bench::BuildTurrets(session.world(), *road, turrets);
    while (session.elapsed() < kCrowdComes) session.Frame();
    bench::PlaceMinions(session.world(), *road, 0, minions, kCrowdFrom, kCrowdTo);
    bench::StaggerReloads(session.world());
    // The crowd is part of the wave: the level counts it as it counts the minions its spawner releases.
    if (LevelManager::instance) LevelManager::instance->totalMinion += minions;
    for (int i = 0; i < kWarmUp; ++i) session.Step();

    const Wave start = Now();
    const engine::GameObject* newest = session.world().objects().back().get();
    const Shots atStart = CountShots(session.world(), newest);
    state.counters["minionsAtStart"] = bench::MinionsPresent();
    for (auto _ : state) session.Step();
    const Wave end = Now();
    const Shots atEnd = CountShots(session.world(), newest);
    if (const std::string missed = Missed(start, end, atStart, atEnd, turrets > 0); !missed.empty()) {
        state.SkipWithError(missed.c_str());
        return;
    }
    state.counters["minionsAtEnd"] = bench::MinionsPresent();
    state.counters["turrets"] = turrets;
    state.counters["shotsAtStart"] = atStart.present;
    state.counters["shotsFired"] = atEnd.firedSince;
    state.counters["moneyEarned"] = end.money - start.money;
    state.counters["touching"] = static_cast<double>(session.world().Get<engine::Physics>().touchingPairCount());
    state.counters["per_minion"] = benchmark::Counter(
        minions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WorldFrameLevel5Crowd)
    ->ArgNames({"minions", "turrets"})
    ->Args({1000, 200})
    ->Args({10000, 200})
    ->Args({10000, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace
