#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/transform_tweens.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/world.hpp"

namespace {

using engine::GameObject;
using engine::World;

constexpr float kFrame = 1.0f / 60;

// The least an Update can do.
class Ticker : public engine::Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// Cost per item of the measured loop: shown as seconds per item.
benchmark::Counter PerItem(std::int64_t items) {
    return benchmark::Counter(static_cast<double>(items),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One whole frame of a world whose objects each carry one component with a trivial Update.
void BM_FrameOfObjects(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    World world;
    for (std::int64_t i = 0; i < count; ++i) world.CreateObject("ticker").AddComponent<Ticker>();
    world.Frame(kFrame);  // every Start is done
    for (auto _ : state) world.Frame(kFrame);
    state.counters["per_object"] = PerItem(count);
}
BENCHMARK(BM_FrameOfObjects)->Arg(100)->Arg(1000)->Arg(10000);

// Float tweens, each writing its own value: the tween work of a frame (its start, then stage 6).
void BM_FloatTweens(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    World world;
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& v : values)
        engine::Tweens::Float(&v, 0, 1, 2.0f, [&v](float x) { v = x; }).SetLoops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) {
        world.tweens().BeginFrame();
        world.tweens().Advance(kFrame);
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["per_tween"] = PerItem(count);
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(64000);

// Position tweens linked to their objects, as the game moves things.
void BM_PositionTweens(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    World world;
    for (std::int64_t i = 0; i < count; ++i) {
        GameObject& object = world.CreateObject("mover");
        engine::TweenPosition(object.transform(), {1, 2, 3}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        world.tweens().BeginFrame();
        world.tweens().Advance(kFrame);
    }
    state.counters["per_tween"] = PerItem(count);
}
BENCHMARK(BM_PositionTweens)->Arg(1000)->Arg(64000);

// A five-object template cloned, destroyed and flushed by the end of a frame.
void BM_InstantiateAndDestroy(benchmark::State& state) {
    World world;
    world.resources().Register({.name = "fx/RedDead", .build = [](GameObject& root) {
                                    root.AddComponent<Ticker>();
                                    for (int i = 0; i < 4; ++i) {
                                        GameObject& part = root.world().CreateObject("part", &root.transform());
                                        part.transform().SetLocalPosition({0, static_cast<float>(i), 0});
                                        part.AddComponent<Ticker>();
                                    }
                                }});
    const engine::TemplateRef effect = engine::Resources::Load("fx/RedDead");
    for (auto _ : state) {
        GameObject* clone = engine::Instantiate(effect, {1, 0, 2}, engine::Euler(0, 90, 0));
        world.Destroy(*clone);
        world.Frame(kFrame);
    }
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
