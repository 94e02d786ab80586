/*
 * Compares the plan that PlanFor returns with a table of expected values, one row per level. The
 * rows cover the first levels, the point from which the layouts repeat, very high numbers and
 * level 0. Since a row holds the layout next to the values that depend on the level, it shows
 * which of them repeat with the layout and which do not.
 */
#include "game/waves/level_plan.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Layout and wave follow the layout number; quotas and boss follow the level itself.
TEST(LevelPlan, EachLevelPlaysItsLayoutsWaveWithItsOwnQuotasAndBoss) {
    // Up to level 5 the layout is the level itself; from 6 on it is 3 plus the remainder of the
    // level divided by three. Level 7 leaves 1 and plays layout 4, and 3002 leaves 2 and plays
    // layout 5. Level 2 also leaves 2 but keeps layout 2, so the rule must not be applied to the
    // low levels.
    const struct {
        int level, layout;
        // Only level 1 sets an amount; in the other rows the optional is empty, which is not the
        // same as an amount of zero.
        std::optional<int> startMoney;
        int totalMinion, redD, purpleD, greenD, pinkD;
        WaveDraw draw;
        LastStep lastStep;
        // Levels 3 and 6 share layout 3 but not their quotas: 3, 3, 0 against 2, 2, 2. Level 6
        // thus has a green quota although green is not offered.
        int redQuota, purpleQuota, greenQuota;
        bool judgedByMoney, offersPurple, offersGreen;
        // The boss follows the remainder by three even where the layout does not, so levels 1 and
        // 4 have the same values. Level 0 is the exception, with zeros.
        float bossSpeed;
        int bossHealth;
    } cases[] = {
        // clang-format off
        {1,    1, 125, 12, 0, 0, 0, 0, WaveDraw::Red,            LastStep::WaveComplete,  6, 0, 0, true,  false, false, 20, 30},
        {2,    2, {},  25, 3, 3, 0, 0, WaveDraw::RedPurple,      LastStep::WaveComplete,  3, 3, 0, true,  true,  false, 25, 35},
        {3,    3, {},  35, 3, 3, 0, 0, WaveDraw::RedPurple,      LastStep::BossAndMinion, 3, 3, 0, false, true,  false, 15, 25},
        {4,    4, {},  55, 2, 2, 2, 0, WaveDraw::RedPurpleGreen, LastStep::Boss,          2, 2, 2, false, true,  true,  20, 30},
        {5,    5, {},  55, 1, 1, 2, 2, WaveDraw::RedPurpleGreen, LastStep::Boss,          2, 2, 2, false, true,  true,  25, 35},
        {6,    3, {},  35, 3, 3, 0, 0, WaveDraw::RedPurple,      LastStep::BossAndMinion, 2, 2, 2, false, true,  false, 15, 25},
        {7,    4, {},  55, 2, 2, 2, 0, WaveDraw::RedPurpleGreen, LastStep::Boss,          2, 2, 2, false, true,  true,  20, 30},
        {8,    5, {},  55, 1, 1, 2, 2, WaveDraw::RedPurpleGreen, LastStep::Boss,          2, 2, 2, false, true,  true,  25, 35},
        {9,    3, {},  35, 3, 3, 0, 0, WaveDraw::RedPurple,      LastStep::BossAndMinion, 2, 2, 2, false, true,  false, 15, 25},
        {3001, 4, {},  55, 2, 2, 2, 0, WaveDraw::RedPurpleGreen, LastStep::Boss,          2, 2, 2, false, true,  true,  20, 30},
        {3002, 5, {},  55, 1, 1, 2, 2, WaveDraw::RedPurpleGreen, LastStep::Boss,          2, 2, 2, false, true,  true,  25, 35},
        {3003, 3, {},  35, 3, 3, 0, 0, WaveDraw::RedPurple,      LastStep::BossAndMinion, 2, 2, 2, false, true,  false, 15, 25},
        {0,    0, {},  0,  0, 0, 0, 0, WaveDraw::Red,            LastStep::WaveComplete,  0, 0, 0, false, false, false, 0,  0},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const LevelPlan& plan = PlanFor(c.level);
        EXPECT_EQ(c.layout, plan.layout);
        EXPECT_EQ(c.startMoney, plan.startMoney);
        EXPECT_EQ(c.totalMinion, plan.totalMinion);
        EXPECT_EQ(c.redD, plan.redD);
        EXPECT_EQ(c.purpleD, plan.purpleD);
        EXPECT_EQ(c.greenD, plan.greenD);
        EXPECT_EQ(c.pinkD, plan.pinkD);
        EXPECT_EQ(c.draw, plan.draw);
        EXPECT_EQ(c.lastStep, plan.lastStep);
        EXPECT_EQ(c.redQuota, plan.redQuota);
        EXPECT_EQ(c.purpleQuota, plan.purpleQuota);
        EXPECT_EQ(c.greenQuota, plan.greenQuota);
        EXPECT_EQ(c.judgedByMoney, plan.judgedByMoney);
        EXPECT_EQ(c.offersPurple, plan.offersPurple);
        EXPECT_EQ(c.offersGreen, plan.offersGreen);
        // Exact comparison works here because these speeds are small whole numbers, which a float
        // holds without rounding.
        EXPECT_EQ(c.bossSpeed, plan.bossSpeed);
        EXPECT_EQ(c.bossHealth, plan.bossHealth);
        // The costs are the same for every level, level 0 included, so they have no column in the
        // table.
        EXPECT_EQ(50, plan.redCost);
        EXPECT_EQ(120, plan.purpleCost);
        EXPECT_EQ(160, plan.greenCost);
    }
}

}  // namespace
