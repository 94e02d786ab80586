// The world's frame at scale, headless: level 5 with a crowd of minions of the three wave colours standing along
// the whole road at once, and two hundred turrets of those colours, on the layout's build spots and then beside
// the road, queuing, aiming and firing at it. Every system and script of the world's frame runs, as in play.
// Without turrets, the same crowd shows what the minions cost by themselves.
#include <benchmark/benchmark.h>

#include "app/headless_session.hpp"
#include "bench/app/level_setup.hpp"
#include "platform/physics/physics.hpp"

namespace {

constexpr double kWaveStart = 14.0;  ///< seconds from the press of start: the countdown of 12 is over
constexpr int kFrames = 60;     ///< one second of play, within which the crowd thins little

void BM_WorldFrameLevel5Crowd(benchmark::State& state) {
    const int minions = static_cast<int>(state.range(0));
    const int turrets = static_cast<int>(state.range(1));
    app::GameOptions options;
    options.content.level = 5;
    app::HeadlessSession session{options, 1, 60, "bench"};
    session.StartTimeline(bench::PressStart());
    while (session.elapsed() < kWaveStart) session.Frame();
    const engine::SplinePath* road = bench::Road();
    if (!road) {
        state.SkipWithError("level 5 has no road tagged \"sc\"");
        return;
    }
    bench::BuildTurrets(session.world(), *road, turrets);
    bench::PlaceMinions(session.world(), *road, 0, minions);
    session.Step();  // every minion and turret has started and the first pairs have entered
    state.counters["minionsAtStart"] = bench::MinionsPresent();
    for (auto _ : state) session.Step();
    state.counters["minionsAtEnd"] = bench::MinionsPresent();
    state.counters["turrets"] = turrets;
    state.counters["touching"] =
        static_cast<double>(session.world().Get<engine::Physics>().touchingPairCount());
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
