// The frames of a boss fight: level 6 from the gun's rise, the boss tapped seven times a second and a tap beside it
// every half second, through its death, the win and the end panel. Played headless, and played and drawn at the
// window's size (540 x 960) off-screen; the counters give the allocations a frame makes and, drawn, the most draw
// calls of any frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shot/level_player.hpp"
#include "app/shot/offscreen_renderer.hpp"
#include "app/timeline.hpp"
#include "bench/app/allocation_counter.hpp"
#include "platform/render/camera.hpp"

namespace {

constexpr glm::ivec2 kWindow{540, 960};
constexpr double kFightFrom = 30.5;  ///< seconds from the scene load: the boss is out, the gun risen
constexpr int kFightFrames = 540;    ///< nine seconds: the fight, the boss's death at about 36 s and the end panel

std::vector<app::TimelineAction> Fight() {
    std::string text = "1 press start\n";
    for (int i = 0; i < 100; ++i) text += std::to_string(29.5 + i / 7.0) + " tap-boss\n";
    for (int i = 0; i < 20; ++i) text += std::to_string(30.25 + i * 0.5) + " tap 680 1400\n";
    std::string error;
    return app::ParseTimeline(text, "bench", error).value_or(std::vector<app::TimelineAction>{});
}

double AllocationsPerFrame(std::uint64_t before, const benchmark::State& state) {
    return static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

void BM_PlayLevel6BossFight(benchmark::State& state) {
    app::LevelPlayer player{6, 1, Fight(), "bench"};
    player.PlayTo(kFightFrom);
    double until = kFightFrom;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        until += 1.0 / 60.0;
        player.PlayTo(until);
    }
    state.counters["allocs_per_frame"] = AllocationsPerFrame(before, state);
}

void BM_PlayAndDrawLevel6BossFight(benchmark::State& state) {
    app::LevelPlayer player{6, 1, Fight(), "bench"};
    app::OffscreenRenderer renderer{player.world()};
    if (!renderer.isReady()) {
        state.SkipWithError("no OpenGL ES 3.0 context could be made (is there a display?)");
        return;
    }
    engine::RenderTexture picture;
    player.PlayTo(kFightFrom);
    double until = kFightFrom;
    int mostDrawCalls = 0;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        until += 1.0 / 60.0;
        player.PlayTo(until);
        renderer.Render(*engine::Camera::main(), kWindow, picture);
        benchmark::DoNotOptimize(picture.rgba.data());
        mostDrawCalls = std::max(mostDrawCalls, renderer.stats().drawCalls);
    }
    state.counters["allocs_per_frame"] = AllocationsPerFrame(before, state);
    state.counters["mostDrawCalls"] = mostDrawCalls;
}

BENCHMARK(BM_PlayLevel6BossFight)->Unit(benchmark::kMicrosecond)->Iterations(kFightFrames);
BENCHMARK(BM_PlayAndDrawLevel6BossFight)->Unit(benchmark::kMillisecond)->Iterations(kFightFrames);

}  // namespace
