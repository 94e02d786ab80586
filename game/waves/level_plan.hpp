// What each level plays, in one table: its layout, its wave, the queen's quotas, how it is judged, what the build
// panel offers and how strong its boss is. Levels 1 to 6 have a row each; from level 7 on the rows of levels 4, 5
// and 6 repeat in turn, so a level's layout and wave follow its layout number while its quotas and boss follow
// the level itself.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

// The colours one release draws among.
enum class WaveDraw { Red, RedPurple, RedPurpleGreen };

// What the spawn step that comes once `totalMinion` steps are done does.
enum class LastStep {
    WaveComplete,   ///< ends the wave, releasing nothing
    Boss,           ///< the boss step, releasing nothing more
    BossAndMinion,  ///< the boss step, then one more release in the same step
};

struct LevelPlan {
    int layout;  ///< the layout template "levels/level-" followed by this number

    // The wave.
    std::optional<int> startMoney;     ///< in-level money set on start; empty: the money carried in stays
    int totalMinion;                   ///< the wave's size, and the spawn steps before its last step
    int redD, purpleD, greenD, pinkD;  ///< the wave colour values that the draws read
    WaveDraw draw;
    LastStep lastStep;

    // The queen: minions of each colour that still fill one of her slots.
    int redQuota, purpleQuota, greenQuota;

    bool judgedByMoney;  ///< won or lost on the in-level money once the wave is used up (stick-man mode: always)

    // The build panel.
    int redCost, purpleCost, greenCost;
    bool offersPurple, offersGreen;  ///< red is offered everywhere

    // The boss, by level mod 3; no boss walks on levels 1 and 2.
    float bossSpeed;  ///< scene units per second along the path
    int bossHealth;   ///< gun shots that kill it
};

// clang-format off
// Levels 1 to 6, then 4, 5 and 6 again for 7, 8, 9 and so on.
inline constexpr std::array<LevelPlan, 6> kLevelPlans{{
//   layout  money  wave  red pur grn pnk  draw                      last step                  quotas   judged costs         purple green   boss
    {1,      125,   12,   0,  0,  0,  0,   WaveDraw::Red,            LastStep::WaveComplete,    6, 0, 0, true,  50, 120, 160, false, false,  20, 30},
    {2,      {},    25,   3,  3,  0,  0,   WaveDraw::RedPurple,      LastStep::WaveComplete,    3, 3, 0, true,  50, 120, 160, true,  false,  25, 35},
    {3,      {},    35,   3,  3,  0,  0,   WaveDraw::RedPurple,      LastStep::BossAndMinion,   3, 3, 0, false, 50, 120, 160, true,  false,  15, 25},
    {4,      {},    55,   2,  2,  2,  0,   WaveDraw::RedPurpleGreen, LastStep::Boss,            2, 2, 2, false, 50, 120, 160, true,  true,   20, 30},
    {5,      {},    55,   1,  1,  2,  2,   WaveDraw::RedPurpleGreen, LastStep::Boss,            2, 2, 2, false, 50, 120, 160, true,  true,   25, 35},
    {3,      {},    35,   3,  3,  0,  0,   WaveDraw::RedPurple,      LastStep::BossAndMinion,   2, 2, 2, false, 50, 120, 160, true,  false,  15, 25},
}};

// A level below 1 has no layout, no wave, no quotas and offers red only.
inline constexpr LevelPlan kNoLevelPlan{
     0,      {},    0,    0,  0,  0,  0,   WaveDraw::Red,            LastStep::WaveComplete,    0, 0, 0, false, 50, 120, 160, false, false,  0,  0};
// clang-format on

constexpr const LevelPlan& PlanFor(int level) {
    if (level < 1) return kNoLevelPlan;
    if (level <= 6) return kLevelPlans[static_cast<std::size_t>(level - 1)];
    return kLevelPlans[static_cast<std::size_t>(3 + (level - 4) % 3)];
}
