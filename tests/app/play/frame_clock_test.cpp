/*
 * Checks what decides how far game time moves in a frame. GameTimeStops is true when either of its
 * two causes holds, and FrameClock::Tick turns readings in seconds into a step from 0 to 0.1. Tick
 * measures from the reading before, so a clock needs one call before it can give a step.
 */
#include "app/play/frame_clock.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(GameTimeStops, WhileTheWindowIsAwayOrThePlayerIsAskedToQuit) {
    const struct {
        bool windowPaused;
        bool askingToQuit;
        bool stops;
    } cases[] = {
        {false, false, false},
        {true, false, true},
        {false, true, true},
        {true, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameTimeStops(c.windowPaused, c.askingToQuit), c.stops) << c.windowPaused << " " << c.askingToQuit;
}

TEST(FrameClock, TheFirstFrameTakesNoTime) {
    FrameClock clock;
    EXPECT_EQ(clock.Tick(1000.0, false), 0.0f);
}

TEST(FrameClock, AFrameTakesTheRealTimeSinceTheLastUpToATenthOfASecond) {
    const struct {
        double gap;
        float expected;
    } cases[] = {
        {1.0 / 60.0, 1.0f / 60.0f},
        {0.05, 0.05f},
        {0.1, 0.1f},
        {0.25, 0.1f},  // a stall
        {30.0, 0.1f},  // a debugger stop
        {-0.5, 0.0f},  // a clock that went back
    };
    for (const auto& c : cases) {
        FrameClock clock;
        // Sets the reading to measure from. A next reading of 500.25 is a gap of 0.25, cut to 0.1.
        clock.Tick(500.0, false);
        EXPECT_NEAR(clock.Tick(500.0 + c.gap, false), c.expected, 1e-6f) << c.gap;
    }
}

TEST(FrameClock, StoppedFramesTakeNoTimeAndTheGameResumesWithoutALeap) {
    FrameClock clock;
    double now = 10.0;
    clock.Tick(now, false);
    for (int i = 0; i < 120; ++i) {
        now += 1.0 / 60.0;
        // Stopped ticks return 0 but still move the last reading on. Otherwise the next running
        // frame would see a gap of about two seconds and take the full 0.1 instead of 1/60.
        EXPECT_EQ(clock.Tick(now, true), 0.0f);
    }
    now += 1.0 / 60.0;
    EXPECT_NEAR(clock.Tick(now, false), 1.0f / 60.0f, 1e-6f);
}

}  // namespace
}  // namespace app
