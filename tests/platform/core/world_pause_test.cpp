#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/random.hpp"
#include "platform/core/sequence.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/world.hpp"
#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

// Notes which of the frame's stages a subsystem is given.
class StageProbe : public Subsystem {
public:
    explicit StageProbe(World&) {}
    void OnInput() override { stages.push_back("input"); }
    void OnPhysics() override { stages.push_back("physics"); }
    void OnAudio() override { stages.push_back("audio"); }
    std::vector<const char*> stages;
};

TEST_F(WorldTest, APausedWorldAnswersItsInterfaceAndLateUpdatesButPlaysNoGame) {
    MakeProbe("a");
    StageProbe& stages = world.Get<StageProbe>();
    backend.Step();
    Take();
    stages.stages.clear();
    const Clock before = world.clock();

    world.SetPaused(true);
    Probe& late = MakeProbe("late");  // made before the held frames: it starts only once the world plays again
    Take();
    EXPECT_THAT(StepAndTake(), ElementsAre("a.LateUpdate"));
    EXPECT_THAT(stages.stages, ElementsAre("input", "audio"));
    EXPECT_DOUBLE_EQ(world.clock().time, before.time);
    EXPECT_EQ(world.clock().frameCount, before.frameCount);
    EXPECT_EQ(world.clock().deltaTime, 0.0f);

    world.SetPaused(false);
    stages.stages.clear();
    EXPECT_THAT(StepAndTake(), ElementsAre("late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"));
    EXPECT_THAT(stages.stages, ElementsAre("input", "physics", "audio"));
    EXPECT_DOUBLE_EQ(world.clock().time, before.time + kFrame);
    EXPECT_FALSE(late.gameObject().destroyed());
}

// A pause asked for in a frame lets that frame finish; the next one is held.
TEST_F(WorldTest, APauseAskedForDuringAFrameHoldsTheFramesAfterIt) {
    Probe& a = MakeProbe("a");
    a.onUpdate = [this](Probe&) { world.SetPaused(true); };
    Take();
    EXPECT_THAT(StepAndTake(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    a.onUpdate = nullptr;
    EXPECT_THAT(StepAndTake(), ElementsAre("a.LateUpdate"));
    EXPECT_DOUBLE_EQ(world.clock().time, kFrame);
}

// What one run of a small game leaves: a mover, a wait, a tween, a delayed destroy and random draws.
struct Played {
    double time;
    int moved;
    int waited;
    float tweened;
    bool destroyed;
    std::uint32_t nextDraw;
};

// Plays 12 frames of the same small game; with held frames after frame `pauseAfter` when given.
Played Play(int pauseAfter, int heldFrames) {
    CallLog calls;
    World world;
    HeadlessBackend backend(world, 0.25f);
    Played played{};
    GameObject& object = world.CreateObject("mover");
    Probe& mover = object.AddComponent<Probe>(calls);
    mover.onUpdate = [&](Probe&) { played.moved += static_cast<int>(world.random().Range(0, 10)); };
    world.sequences().Start(mover, {Wait(1.0), Do([&] { played.waited = static_cast<int>(world.clock().frameCount); })},
                            0);
    float value = 0;
    world.tweens().To(&mover, 0.0f, 1.0f, 2.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    GameObject& doomed = world.CreateObject("doomed");
    world.Destroy(doomed, 1.5f);
    Ref<GameObject> doomedRef(doomed);
    for (int frame = 0; frame < 12; ++frame) {
        backend.Step();
        if (frame == pauseAfter) {
            world.SetPaused(true);
            for (int i = 0; i < heldFrames; ++i) backend.Step();
            world.SetPaused(false);
        }
    }
    played.time = world.clock().time;
    played.tweened = value;
    played.destroyed = !doomedRef;
    played.nextDraw = static_cast<std::uint32_t>(world.random().Range(0, 1000000));
    return played;
}

// Resuming plays on exactly where the game stood, however long and wherever the pause fell.
TEST(WorldPause, AGamePausedAnywhereEndsAsTheSameGameUnpaused) {
    const Played straight = Play(-1, 0);
    for (const int pauseAfter : {0, 3, 5, 11})
        for (const int held : {1, 40}) {
            const Played paused = Play(pauseAfter, held);
            EXPECT_DOUBLE_EQ(paused.time, straight.time) << pauseAfter << ", " << held;
            EXPECT_EQ(paused.moved, straight.moved) << pauseAfter << ", " << held;
            EXPECT_EQ(paused.waited, straight.waited) << pauseAfter << ", " << held;
            EXPECT_FLOAT_EQ(paused.tweened, straight.tweened) << pauseAfter << ", " << held;
            EXPECT_EQ(paused.destroyed, straight.destroyed) << pauseAfter << ", " << held;
            EXPECT_EQ(paused.nextDraw, straight.nextDraw) << pauseAfter << ", " << held;
        }
}

}  // namespace
}  // namespace engine
