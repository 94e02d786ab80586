// Cost of one rendered frame of a full wave, on the screen of a hidden window and into an off-screen image.
// Needs a display (Xvfb will do); without a GL context every benchmark reports an error and measures nothing.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "bench/platform/backend/gl/wave_scene.hpp"
#include "platform/backend/gl/draw_list.hpp"
#include "platform/backend/gl/gl_renderer.hpp"
#include "platform/backend/gl/glfw_window.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/render/render_registry.hpp"

namespace engine::bench {
namespace {

constexpr glm::ivec2 kPortrait{540, 960};

void Report(benchmark::State& state, const RenderStats& stats) {
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}

// glFinish makes the GPU's share (software rendering under Xvfb) part of the frame's time.
void BM_WaveFrameOnScreen(benchmark::State& state) {
    World world;
    GlfwWindow window(world, {kPortrait, "bench", false, false, 4});
    if (!window.isOpen()) return state.SkipWithError("no OpenGL ES 3.0 context");
    GlRenderer renderer;
    WaveScene scene = BuildWaveScene(world);
    world.SetScreenSize(kPortrait);
    int frame = 0;
    for (auto _ : state) {
        AnimateWave(scene, frame++);
        renderer.Render(world);
        window.SwapBuffers();
        glFinish();
    }
    Report(state, renderer.stats());
}
BENCHMARK(BM_WaveFrameOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screenshot path: drawn multisampled, resolved and read back into memory every frame.
void BM_WaveFrameOffscreen(benchmark::State& state) {
    World world;
    GlfwWindow window(world, {{64, 64}, "bench", false, false, 0});
    if (!window.isOpen()) return state.SkipWithError("no OpenGL ES 3.0 context");
    GlRenderer renderer;
    WaveScene scene = BuildWaveScene(world, kPortrait);
    int frame = 0;
    for (auto _ : state) {
        AnimateWave(scene, frame++);
        renderer.Render(world);
    }
    Report(state, renderer.stats());
    if (const char* folder = std::getenv("HUEWARD_RENDER_DUMP")) {
        const RenderTexture& image = *scene.camera->targetTexture;
        WritePng(std::string(folder) + "/wave.png", image.width, image.height, image.rgba);
    }
}
BENCHMARK(BM_WaveFrameOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The renderer's and the driver's own work: the whole wave into an image of 8 x 8 pixels, next to nothing to fill.
void BM_WaveFrameTinyTarget(benchmark::State& state) {
    World world;
    GlfwWindow window(world, {{64, 64}, "bench", false, false, 0});
    if (!window.isOpen()) return state.SkipWithError("no OpenGL ES 3.0 context");
    GlRenderer renderer(0);
    WaveScene scene = BuildWaveScene(world, {8, 8});
    int frame = 0;
    for (auto _ : state) {
        AnimateWave(scene, frame++);
        renderer.Render(world);
    }
    Report(state, renderer.stats());
}
BENCHMARK(BM_WaveFrameTinyTarget)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: gathering and grouping what the camera draws.
void BM_WaveDrawList(benchmark::State& state) {
    World world;
    WaveScene scene = BuildWaveScene(world, kPortrait);
    RenderRegistry& registry = world.Get<RenderRegistry>();
    DrawList list;
    const ViewPoint view{scene.camera->transform().position(), scene.camera->transform().forward()};
    int frame = 0;
    for (auto _ : state) {
        AnimateWave(scene, frame++);
        list.Build(registry, view);
        benchmark::DoNotOptimize(list.batches().data());
    }
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_WaveDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::bench
