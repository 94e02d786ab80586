// The world's frame at scale, headless: level 5 with a crowd of minions of the three wave colours standing along
// the whole road at once, and two hundred turrets of those colours, on the layout's build spots and then beside
// the road, queuing, aiming and firing at it. Every system and script of the world's frame runs, as in play.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "game/waves/enemy.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/resources.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/physics/physics.hpp"

namespace {

constexpr double kWaveStart = 14.0;  ///< seconds from the press of start: the countdown of 12 is over
constexpr int kTurrets = 200;
constexpr float kRoadside = 6;  ///< how far beside the middle of the road a turret stands, as build spots do
constexpr int kFrames = 60;     ///< one second of play, within which the crowd thins little

const engine::SplinePath* Road() {
    engine::GameObject* layout = engine::FindWithTag("sc");
    return layout ? &layout->GetComponent<engine::SplinePathComponent>()->path : nullptr;
}

const MinionColour& Colour(int i) { return kMinionColours[static_cast<std::size_t>(i) % kWaveColours]; }

// A turret on every build spot, then the rest evenly along the road, one side and then the other.
void BuildTurrets(engine::World& world, const engine::SplinePath& road) {
    int built = 0;
    for (engine::GameObject* spot : engine::FindAllWithTag("tp")) {
        if (built == kTurrets) return;
        engine::Instantiate(world.resources().Load(Colour(built).turretTag), spot->transform().position(),
                            spot->transform().rotation());
        ++built;
    }
    const int beside = kTurrets - built;
    for (int k = 0; k < beside; ++k) {
        const engine::PathSample at = road.Evaluate((k + 0.5) / beside);
        const float side = k % 2 == 0 ? kRoadside : -kRoadside;
        engine::Instantiate(world.resources().Load(Colour(built).turretTag), at.position + at.right * side,
                            at.rotation);
        ++built;
    }
}

// Minions one after another from near the road's start to near its end, each already that far along its walk.
void SpreadAlongTheRoad(engine::World& world, const engine::SplinePath& road, int count) {
    const double length = road.Length();
    for (int i = 0; i < count; ++i) {
        const double percent = 0.05 + 0.9 * i / count;
        const engine::PathSample at = road.Evaluate(percent);
        engine::GameObject* minion = engine::Instantiate(world.resources().Load(Colour(i).minionTag),
                                                         at.position + glm::vec3(0, 1, 0), at.rotation);
        if (Enemy* walker = minion ? minion->GetComponent<Enemy>() : nullptr)
            walker->distance = static_cast<float>(percent * length);
    }
}

int MinionsPresent() {
    int present = 0;
    for (std::size_t c = 0; c < kWaveColours; ++c)
        present += static_cast<int>(engine::FindAllWithTag(kMinionColours[c].minionTag).size());
    return present;
}

std::vector<app::TimelineAction> PressStart() {
    std::string error;
    return *app::ParseTimeline("1 press start\n", "bench", error);
}

void BM_WorldFrameLevel5Crowd(benchmark::State& state) {
    const int minions = static_cast<int>(state.range(0));
    app::GameOptions options;
    options.content.level = 5;
    app::HeadlessSession session{options, 1, 60, "bench"};
    session.StartTimeline(PressStart());
    while (session.elapsed() < kWaveStart) session.Frame();
    const engine::SplinePath* road = Road();
    if (!road) {
        state.SkipWithError("level 5 has no road tagged \"sc\"");
        return;
    }
    BuildTurrets(session.world(), *road);
    SpreadAlongTheRoad(session.world(), *road, minions);
    session.Step();  // every minion and turret has started and the first pairs have entered
    state.counters["minionsAtStart"] = MinionsPresent();
    for (auto _ : state) session.Step();
    state.counters["minionsAtEnd"] = MinionsPresent();
    state.counters["turrets"] = kTurrets;
    state.counters["touching"] =
        static_cast<double>(session.world().Get<engine::Physics>().touchingPairCount());
    state.counters["per_minion"] = benchmark::Counter(
        minions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WorldFrameLevel5Crowd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

}  // namespace
