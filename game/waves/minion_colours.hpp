// The three wave colours and everything a minion or the queen needs of each: which projectile kills it,
// what it pays, which effects it leaves and which sphere it puts in a queen's slot.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

struct MinionColour {
    std::string_view minionTag;
    std::string_view ballTag;      ///< the projectile tag that kills this colour
    int killReward;                ///< in-level money for a kill by a matching projectile
    std::string_view deathEffect;  ///< template cloned where the minion dies
    std::string_view areaMark;     ///< template cloned on the ground where the minion dies
    int charge;                    ///< what LoseMoney takes
    std::string_view sphere;       ///< template placed in the queen's slot
};

// In spawner slot order: red, purple, green.
inline constexpr std::array<MinionColour, 3> kMinionColours{{
    {"RedEnemy", "Ball", 15, "RedDead", "areaRed", 10, "RedSphere"},
    {"PurpleEnemy", "Ball3", 20, "PurpleDead", "areaPurple", 15, "PurpleSphere"},
    {"GreenEnemy", "Ball2", 25, "GreenDead", "areaGreen", 25, "GreenSphere"},
}};

// What every coloured minion pays when it dies because the level is over.
inline constexpr int kLevelOverReward = 25;

// The row of a minion tag; nullptr for any other tag (the pink minion's among them).
inline const MinionColour* FindMinionColour(std::string_view minionTag) {
    for (const MinionColour& colour : kMinionColours)
        if (colour.minionTag == minionTag) return &colour;
    return nullptr;
}

// The colour's place in the table (and the spawner's slot), 0 to 2.
inline std::size_t ColourIndex(const MinionColour& colour) {
    return static_cast<std::size_t>(&colour - kMinionColours.data());
}

inline bool IsBallTag(std::string_view tag) { return tag == "Ball" || tag == "Ball2" || tag == "Ball3"; }
