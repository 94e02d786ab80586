/*
 * Drives a world through the headless backend without a window and checks the clock and screen
 * size it leaves behind.
 */
#include "platform/backend/headless/headless_backend.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HeadlessBackendTest, StepsTheFixedFrameTimeOrAGivenOne) {
    World world;
    HeadlessBackend backend(world, 0.5f);
    EXPECT_FLOAT_EQ(backend.frameTime(), 0.5f);
    backend.Step();
    backend.Step(2.0f);
    EXPECT_EQ(world.clock().frameCount, 2u);
    // The delta is that of the last step, while the time adds up both: 0.5 + 2.0.
    EXPECT_FLOAT_EQ(world.clock().deltaTime, 2.0f);
    EXPECT_DOUBLE_EQ(world.clock().time, 2.5);
}

TEST(HeadlessBackendTest, RunForStepsWholeFramesUntilTheTimeHasPassed) {
    struct Case {
        float frameTime;
        float seconds;
        std::uint64_t frames;
    };
    // A part frame counts as a whole one: 1.1 s at 0.25 s is 4.4 frames, so 5. Three float steps
    // of 0.1 fall a hair short of float 0.3, yet must not cause a fourth.
    for (const Case& c :
         {Case{1.0f / 60, 1.0f, 60}, Case{1.0f / 60, 0.5f, 30}, Case{0.25f, 1.1f, 5}, Case{0.1f, 0.3f, 3}}) {
        SCOPED_TRACE(testing::Message() << c.frameTime << " s frames for " << c.seconds << " s");
        World world;
        HeadlessBackend backend(world, c.frameTime);
        backend.RunFor(c.seconds);
        EXPECT_EQ(world.clock().frameCount, c.frames);
        EXPECT_GE(world.clock().time, c.seconds - 1e-5);
    }
}

TEST(HeadlessBackendTest, SetsTheScreenSize) {
    World world;
    HeadlessBackend backend(world, HeadlessBackend::kDefaultFrameTime, {720, 1280});
    EXPECT_EQ(world.screenSize(), glm::ivec2(720, 1280));
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(&backend.world(), &world);
}

}  // namespace
}  // namespace engine
