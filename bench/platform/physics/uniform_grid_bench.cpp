/*
 * Times UniformGrid::FindPairs on moving crowds of 100, 1000 and 10000 boxes. Each iteration moves
 * the crowd, then searches the new boxes; grid and vectors are kept between iterations.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/physics/uniform_grid.hpp"

namespace {

// Boxes standing on flat ground, at a density that stays the same as their number grows: nine in ten
// are walkers about a unit across, one in ten a volume a few units across.
struct Crowd {
    std::vector<glm::vec3> centres;
    std::vector<glm::vec3> velocities;
    std::vector<float> radii;
    float side;

    // The side grows with the square root of the count, so the ground per box stays at 9 square
    // units: 100 boxes get a side of 30, 10000 get 300. The fixed seed repeats the crowd from run
    // to run.
    explicit Crowd(int count) : side(3.0f * std::sqrt(static_cast<float>(count))) {
        std::mt19937 random(17);
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < count; ++i) {
            const float radius = i % 10 == 0 ? 1.5f + 1.5f * unit(random) : 0.3f + 0.3f * unit(random);
            centres.push_back({unit(random) * side, radius, unit(random) * side});
            velocities.push_back({unit(random) - 0.5f, 0, unit(random) - 0.5f});
            radii.push_back(radius);
        }
    }

    void Step(std::vector<engine::Aabb>& boxes) {
        boxes.resize(centres.size());
        for (std::size_t i = 0; i < centres.size(); ++i) {
            glm::vec3& c = centres[i];
            c += velocities[i] * 0.1f;
            // Only the velocity turns; the next step, equally long, brings the box back over the
            // edge.
            if (c.x < 0 || c.x > side) velocities[i].x = -velocities[i].x;
            if (c.z < 0 || c.z > side) velocities[i].z = -velocities[i].z;
            boxes[i] = {c - radii[i], c + radii[i]};
        }
    }
};

void BM_GridPairs(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    engine::UniformGrid grid;
    std::vector<engine::Aabb> boxes;
    std::vector<engine::BoxPair> pairs;
    for (auto _ : state) {
        // Moving the crowd is kept off the clock.
        state.PauseTiming();
        crowd.Step(boxes);
        state.ResumeTiming();
        grid.FindPairs(boxes, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    // Rate of boxes handled, inverted: the time per box.
    state.counters["per_box"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GridPairs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
