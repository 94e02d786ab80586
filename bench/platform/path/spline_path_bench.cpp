#include "platform/path/spline_path.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A winding road of the given number of points, about 5 units apart.
engine::SplinePath WindingRoad(int count) {
    std::vector<glm::vec3> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i);
        points.push_back({8.0f * std::sin(t * 0.7f), 0.0f, 5.0f * t});
    }
    return engine::SplinePath(points);
}

// One walker's frame: travel from the start, then evaluate the frame there.
void BM_TravelEvaluate(benchmark::State& state) {
    const engine::SplinePath path = WindingRoad(static_cast<int>(state.range(0)));
    const float length = static_cast<float>(path.Length());
    float distance = 0;
    for (auto _ : state) {
        // A stride unrelated to the table spacing, so lookups land all over the path.
        distance += length * 0.618034f;
        if (distance > length) distance -= length;
        benchmark::DoNotOptimize(path.Evaluate(path.Travel(0.0, distance)));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TravelEvaluate)->RangeMultiplier(10)->Range(20, 2000)->Arg(20000)->Complexity(benchmark::oLogN);

void BM_Rebuild(benchmark::State& state) {
    engine::SplinePath path = WindingRoad(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        path.Rebuild();
        benchmark::DoNotOptimize(path.Length());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Rebuild)->Arg(20)->Arg(2000)->Complexity(benchmark::oN);

}  // namespace
