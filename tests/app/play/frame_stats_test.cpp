#include "app/play/frame_stats.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameStats, NothingToShowBeforeHalfASecondHasPassed) {
    FrameStats stats;
    EXPECT_FALSE(stats.Add(0.0, 10));
    EXPECT_FALSE(stats.Add(0.2, 10));
    EXPECT_FALSE(stats.Add(0.49, 10));
    EXPECT_EQ(stats.Text(), "-");
}

TEST(FrameStats, TheMeanFrameTimeAndTheLatestDrawCallsTwiceASecond) {
    FrameStats stats;
    stats.Add(100.0, 3);
    // 30 frames of 1/60 s: the half second is up at the 30th.
    bool refreshed = false;
    for (int i = 1; i <= 30; ++i) refreshed = stats.Add(100.0 + i / 60.0, 20 + i);
    EXPECT_TRUE(refreshed);
    EXPECT_NEAR(stats.frameMilliseconds(), 1000.0 / 60.0, 1e-6);
    EXPECT_EQ(stats.drawCalls(), 50);
    EXPECT_EQ(stats.Text(), "16.7 ms  50 draw calls");

    // The next figures count only the frames since: ten slow frames of 50 ms.
    for (int i = 1; i <= 10; ++i) refreshed = stats.Add(100.5 + i * 0.05, 12);
    EXPECT_TRUE(refreshed);
    EXPECT_NEAR(stats.frameMilliseconds(), 50.0, 1e-6);
    EXPECT_EQ(stats.Text(), "50.0 ms  12 draw calls");
}

}  // namespace
}  // namespace app
