/*
 * Checks in which frame the steps of a sequence run and what ends a sequence before its last step.
 * Steps made by Mark write names into a log, the headless backend moves the world on by known
 * frame times, and TakeSteps empties the log so that the next expectation sees only newer names.
 * The count of running sequences then shows whether finished, stopped or orphaned ones have left
 * the world.
 */
#include "platform/core/sequence.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SequenceTest : public WorldTest {
protected:
    // A step that writes its name into the log.
    SequenceStep Mark(std::string name) {
        // The name is written when the step runs, not when the list is built, so the log order is
        // the run order.
        return Do([this, name] { steps.push_back(name); });
    }
    std::vector<std::string> TakeSteps() {
        std::vector<std::string> taken;
        taken.swap(steps);
        return taken;
    }

    std::vector<std::string> steps;
    // The base class is built first, so the world already exists when this initializer makes the
    // probe.
    Probe& runner = MakeProbe("runner");
};

TEST_F(SequenceTest, StepsBeforeTheFirstWaitRunAtOnceAndTheRestAfterEachWait) {
    // Wait(0) does not give up the frame, so "a" and "b" are logged before StartSequence returns.
    // With frames of 0.25 s, Wait(0.5f) ends on the second step and Wait(0.25f) on the third.
    StartSequence(runner, {Mark("a"), Wait(0), Mark("b"), Wait(0.5f), Mark("c"), Wait(0.25f), Mark("d")});
    EXPECT_THAT(TakeSteps(), ElementsAre("a", "b"));
    EXPECT_EQ(world.sequences().running(), 1u);
    backend.Step();
    EXPECT_THAT(TakeSteps(), IsEmpty());
    backend.Step();
    EXPECT_THAT(TakeSteps(), ElementsAre("c"));
    backend.Step();
    EXPECT_THAT(TakeSteps(), ElementsAre("d"));
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, WaitCountsGameTimeFromWhereTheSequenceStood) {
    HeadlessBackend sixty(world);
    // The -1 start value lets the ASSERT_GE below tell a Start that never ran from one at time 0.
    double startedAt = -1, resumedAt = -1;
    runner.onStart = [&](Probe& self) {
        startedAt = Time::timeAsDouble();
        StartSequence(self, {Wait(2.0f), Do([&] { resumedAt = Time::timeAsDouble(); })});
    };
    sixty.RunFor(3.0f);
    ASSERT_GE(startedAt, 0.0);
    EXPECT_GE(resumedAt - startedAt, 2.0 - 1e-6);
    EXPECT_LT(resumedAt - startedAt, 2.0 + sixty.frameTime());
}

TEST_F(SequenceTest, OneSecondWaitEndsInTheFrameThatReachesOneSecond) {
    for (int fps : {30, 50, 60, 120}) {
        SCOPED_TRACE(fps);
        StartSequence(runner, {Wait(1.0f), Mark("done")});
        // At 30 fps, 29 frames reach about 0.967 s, so nothing may run yet; the 30th frame must
        // end the wait even if the summed float times are slightly off.
        for (int i = 0; i < fps - 1; ++i) backend.Step(1.0f / static_cast<float>(fps));
        EXPECT_THAT(steps, IsEmpty());
        backend.Step(1.0f / static_cast<float>(fps));
        EXPECT_THAT(TakeSteps(), ElementsAre("done"));
    }
}

TEST_F(SequenceTest, LoopRunsAgainAfterEachWaitItReturnsUntilItReturnsNothing) {
    int runs = 0;
    StartSequence(runner, {Loop([&]() -> std::optional<float> {
                               steps.push_back("loop " + std::to_string(++runs));
                               if (runs < 4) return kFrame;
                               return std::nullopt;
                           }),
                           Mark("after")});
    EXPECT_THAT(TakeSteps(), ElementsAre("loop 1"));
    backend.Step();
    EXPECT_THAT(TakeSteps(), ElementsAre("loop 2"));
    backend.Step();
    EXPECT_THAT(TakeSteps(), ElementsAre("loop 3"));
    backend.Step();
    // The fourth run returns nothing, which ends the loop, and the next step follows in the same
    // frame.
    EXPECT_THAT(TakeSteps(), ElementsAre("loop 4", "after"));
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, LoopWaitingZeroRunsOnceAFrame) {
    int runs = 0;
    StartSequence(runner, {Loop([&]() -> std::optional<float> {
                               // Unlike a Wait(0) step, a loop that returns 0 resumes in the next
                               // frame, so it can't spin inside one.
                               if (++runs < 3) return 0.0f;
                               return std::nullopt;
                           }),
                           Mark("after")});
    EXPECT_EQ(1, runs);
    backend.Step();
    EXPECT_EQ(2, runs);
    backend.Step();
    EXPECT_EQ(3, runs);
    EXPECT_THAT(TakeSteps(), ElementsAre("after"));
}

TEST_F(SequenceTest, SequenceEndsWithItsObjectOrAnAncestor) {
    Probe& child = MakeProbe("child", &runner.transform());
    StartSequence(runner, {Wait(0.5f), Mark("runner")});
    StartSequence(child, {Wait(0.5f), Mark("child")});
    world.Destroy(runner.gameObject());
    // Four frames make 1 s, twice the wait, so a surviving sequence would have written its name.
    for (int i = 0; i < 4; ++i) backend.Step();
    EXPECT_THAT(steps, IsEmpty());
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, SequenceEndsWithItsComponentRemovedAlone) {
    Probe& other = runner.gameObject().AddComponent<Probe>(calls);
    Probe& doomed = runner.gameObject().AddComponent<Probe>(calls);
    StartSequence(doomed, {Wait(0.5f), Mark("doomed")});
    StartSequence(other, {Wait(0.5f), Mark("other")});
    world.Destroy(doomed);
    for (int i = 0; i < 4; ++i) backend.Step();
    EXPECT_THAT(steps, ElementsAre("other"));
    EXPECT_EQ(world.sequences().running(), 0u);
    // The object is still there, so it was the removal of the component alone that ended its
    // sequence.
    EXPECT_EQ(world.FindByName("runner"), &runner.gameObject());
}

TEST_F(SequenceTest, StoppedSequencesRunNoFurther) {
    const SequenceId stopped = StartSequence(runner, {Wait(0.25f), Mark("stopped")});
    StartSequence(runner, {Wait(0.25f), Mark("kept")});
    Probe& other = MakeProbe("other");
    StartSequence(other, {Wait(0.25f), Mark("other's first")});
    StartSequence(other, {Wait(0.25f), Mark("other's second")});
    // Stopping by id ends one sequence and leaves "kept" running on the same component, while
    // StopAll ends both that belong to the other probe.
    StopSequence(stopped);
    world.sequences().StopAll(other);
    backend.Step();
    EXPECT_THAT(TakeSteps(), ElementsAre("kept"));
    EXPECT_EQ(world.sequences().running(), 0u);
}

TEST_F(SequenceTest, AStepMayStartAnotherSequence) {
    StartSequence(runner, {Wait(0.25f), Do([this] {
                               StartSequence(runner, {Mark("inner now"), Wait(0.25f), Mark("inner later")});
                           }),
                           Mark("outer")});
    backend.Step();
    // The inner sequence runs up to its first wait inside StartSequence, so its name comes before
    // "outer". Its wait counts from this frame and ends one step later.
    EXPECT_THAT(TakeSteps(), ElementsAre("inner now", "outer"));
    backend.Step();
    EXPECT_THAT(TakeSteps(), ElementsAre("inner later"));
}

}  // namespace
}  // namespace engine
