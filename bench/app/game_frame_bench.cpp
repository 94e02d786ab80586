// The cost of the real game's frames on level 4, whose wave is 55 minions of three colours, from mid-wave: headless,
// the world's own frame and the frame `hueward sim` plays (the session's frame and the report's observer); and the
// pictures at the window's size (540 x 960), drawn off-screen through the shot path (the picture is read back, as a
// screenshot is), as played (the wave walks faster than it is released, so about nine are on the road at once) and
// with the whole wave of 55 standing along the road. And a frame of level 5 with a turret on each of its
// eleven build spots and a twelfth beside the road firing at the whole wave.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "bench/app/allocation_counter.hpp"
#include "bench/app/level_setup.hpp"
#include "app/level_observer.hpp"
#include "app/shot/level_player.hpp"
#include "app/shot/offscreen_renderer.hpp"
#include "game/flow/level_manager.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/path/spline_path_component.hpp"
#include "platform/render/camera.hpp"

namespace {

constexpr glm::ivec2 kWindow{540, 960};
constexpr double kMidWave = 17.0;  ///< seconds from the scene load: start at 1, the countdown of 12, four of wave
// Frames from mid-wave that stay within the wave: nobody defends, so the queen is overrun at about 22 s.
constexpr int kWaveFrames = 240;
constexpr int kTurrets = 12;
constexpr double kLevel5RoadFilled = 0.8;  ///< the share of level 5's road the wave stands on at the start  ///< level 5 has eleven build spots; the twelfth stands beside the road

// The whole wave of the level standing along the road, up to `to` of it: the minions released so far, then clones of
// the rest.
void FillTheRoad(engine::World& world, double to = 0.95) {
    const engine::SplinePath* road = bench::Road();
    if (!road) return;
    const int wave = LevelManager::instance ? LevelManager::instance->totalMinion : 55;
    bench::PlaceMinions(world, *road, bench::MinionsPresent(), wave, 0.05, to);
}

// The allocations a running level makes per frame; every level has run its first second by the first frame.
void StepCountingAllocations(benchmark::State& state, app::HeadlessSession& session) {
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) session.Step();
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) /
                                         static_cast<double>(state.iterations());
}

void Report(benchmark::State& state, const app::OffscreenRenderer& renderer) {
    const engine::RenderStats& stats = renderer.stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["minions"] = bench::MinionsPresent();
}

app::GameOptions Level(int number) {
    app::GameOptions options;
    options.content.level = number;
    return options;
}

// Level 4 played headless to mid-wave, as sim plays it with the idle bot.
struct HeadlessMidWave {
    app::HeadlessSession session{Level(4), 1, 60, "bench"};

    HeadlessMidWave() {
        session.StartTimeline(bench::PressStart());
        while (session.elapsed() < kMidWave) session.Frame();
    }
};

// The world's own frame: every system and script, and nothing of the simulation's.
void BM_WorldFrameLevel4MidWave(benchmark::State& state) {
    HeadlessMidWave level;
    StepCountingAllocations(state, level.session);
    state.counters["minions"] = bench::MinionsPresent();
}

// The frame sim plays: the session's due actions and frame, then the observer that the report counts with.
void BM_SimFrameLevel4MidWave(benchmark::State& state) {
    HeadlessMidWave level;
    app::LevelObserver observer;
    observer.Observe(level.session.world());
    for (auto _ : state) {
        level.session.Frame();
        observer.Observe(level.session.world());
    }
    state.counters["minions"] = observer.minionsPresent();
}

// Level 4 played to mid-wave, and a renderer on a hidden window's context that draws its main camera.
struct MidWave {
    app::LevelPlayer player{4, 1, bench::PressStart(), "bench"};
    app::OffscreenRenderer renderer{player.world()};
    engine::RenderTexture picture;

    // False, with the benchmark marked as skipped, where no GL context can be made.
    bool Begin(benchmark::State& state) {
        if (!renderer.isReady()) {
            state.SkipWithError("no OpenGL ES 3.0 context could be made (is there a display?)");
            return false;
        }
        player.PlayTo(kMidWave);
        return true;
    }

    void Draw() {
        renderer.Render(*engine::Camera::main(), kWindow, picture);
        benchmark::DoNotOptimize(picture.rgba.data());
    }
};

void DrawLevel4(benchmark::State& state, bool wholeWave) {
    MidWave level;
    if (!level.Begin(state)) return;
    if (wholeWave) FillTheRoad(level.player.world());
    for (auto _ : state) level.Draw();
    Report(state, level.renderer);
}

void BM_DrawLevel4MidWaveAsPlayed(benchmark::State& state) { DrawLevel4(state, false); }
void BM_DrawLevel4WholeWaveOnTheRoad(benchmark::State& state) { DrawLevel4(state, true); }

// A frame of the game as the window shows it: the world steps one frame of 1/60 s, then is drawn. Ten seconds
// of the level from mid-wave.
void BM_PlayAndDrawLevel4MidWave(benchmark::State& state) {
    MidWave level;
    if (!level.Begin(state)) return;
    double until = kMidWave;
    for (auto _ : state) {
        until += 1.0 / 60.0;
        level.player.PlayTo(until);
        level.Draw();
    }
    Report(state, level.renderer);
}

// The world's frame on level 5 from mid-wave, without drawing: the whole wave on the first four fifths of the road and
// twelve turrets queuing, aiming and firing at it, for two seconds, in which no minion reaches the queen: the level
// stays undecided, or the run reports an error instead of a time.
void BM_WorldFrameLevel5TwelveTurretsFiring(benchmark::State& state) {
    app::HeadlessSession session{Level(5), 1, 60, "bench"};
    session.StartTimeline(bench::PressStart());
    while (session.elapsed() < kMidWave) session.Frame();
    if (const engine::SplinePath* road = bench::Road()) bench::BuildTurrets(session.world(), *road, kTurrets);
    FillTheRoad(session.world(), kLevel5RoadFilled);
    while (session.elapsed() < kMidWave + 1) session.Frame();  // the turrets have started and fired
    state.counters["minionsAtStart"] = bench::MinionsPresent();
    StepCountingAllocations(state, session);
    state.counters["turrets"] = kTurrets;
    state.counters["minionsAtEnd"] = bench::MinionsPresent();
    int shots = 0;
    for (std::size_t c = 0; c < kWaveColours; ++c)
        shots += static_cast<int>(engine::FindAllWithTag(kMinionColours[c].ballTag).size());
    state.counters["shotsInFlight"] = shots;
    if (const LevelManager* level = LevelManager::instance.get(); !level || level->isOver || level->isFail)
        state.SkipWithError("level 5 was decided while timed");
}

BENCHMARK(BM_WorldFrameLevel4MidWave)->Unit(benchmark::kMicrosecond)->Iterations(kWaveFrames)->Repetitions(5);
BENCHMARK(BM_SimFrameLevel4MidWave)->Unit(benchmark::kMicrosecond)->Iterations(kWaveFrames)->Repetitions(5);
BENCHMARK(BM_DrawLevel4MidWaveAsPlayed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLevel4WholeWaveOnTheRoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayAndDrawLevel4MidWave)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_WorldFrameLevel5TwelveTurretsFiring)->Unit(benchmark::kMicrosecond)->Iterations(120)->Repetitions(5);

}  // namespace
