// The minion colours and every name and amount the game's rules bind to each: the minion's tag, what kills it,
// the turret that fires at it, what it pays and charges, which effects it leaves and which sphere it puts in a
// queen's slot.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

struct MinionColour {
    std::string_view minionTag;
    std::string_view projectileTemplate;  ///< what a turret of this colour fires
    std::string_view ballTag;             ///< the projectile tag that kills this colour; empty: none does
    std::string_view turretTag;           ///< empty: no turret of this colour is built
    std::string_view deathEffect;         ///< template cloned where the minion dies; empty: none
    std::string_view areaMark;            ///< template cloned on the ground where the minion dies; empty: none
    std::string_view wreck;               ///< template a razed turret of this colour leaves
    std::string_view sphere;              ///< template placed in the queen's slot; empty: none
    int killReward;                       ///< in-level money for a kill by a matching projectile
    int charge;                           ///< what LoseMoney takes
};

// In spawner slot order: red, purple, green, pink.
// clang-format off
inline constexpr std::array<MinionColour, 4> kMinionColours{{
    // minion tag   projectile    ball     turret         death effect  area mark     wreck          sphere         pays charges
    {"RedEnemy",    "RedFire",    "Ball",  "RedTower",    "RedDead",    "areaRed",    "RedDeadT",    "RedSphere",    15, 10},
    {"PurpleEnemy", "PurpleFire", "Ball3", "PurpleTower", "PurpleDead", "areaPurple", "PurpleDeadT", "PurpleSphere", 20, 15},
    {"GreenEnemy",  "GreenFire",  "Ball2", "GreenTower",  "GreenDead",  "areaGreen",  "GreenDeadT",  "GreenSphere",  25, 25},
    {"PinkEnemy",   "PinkFire",   "",      "",            "",           "",           "PinkDeadT",   "",             0,  0},
}};
// clang-format on

// The first three colours are the ones that waves release, turrets fire and the queen counts.
inline constexpr std::size_t kWaveColours = 3;

// What every coloured minion pays when it dies because the level is over.
inline constexpr int kLevelOverReward = 25;

// The row of a wave colour's minion tag; nullptr for any other tag (the pink minion's among them).
constexpr const MinionColour* FindMinionColour(std::string_view minionTag) {
    for (std::size_t i = 0; i < kWaveColours; ++i)
        if (kMinionColours[i].minionTag == minionTag) return &kMinionColours[i];
    return nullptr;
}

// The colour's place in the table (and the spawner's slot).
inline std::size_t ColourIndex(const MinionColour& colour) {
    return static_cast<std::size_t>(&colour - kMinionColours.data());
}

// Whether a tag is one that kills a minion colour.
constexpr bool IsBallTag(std::string_view tag) {
    for (const MinionColour& colour : kMinionColours)
        if (!colour.ballTag.empty() && colour.ballTag == tag) return true;
    return false;
}
