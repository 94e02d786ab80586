/*
 * Checks the lookups by tag: which tags count as projectiles, and that a minion tag leads to its
 * colour entry and from there back to its index.
 */
#include "game/waves/minion_colours.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(MinionColours, OnlyTheWaveColoursProjectileTagsAreBallTags) {
    const struct {
        std::string_view tag;
        bool ball;
    } cases[] = {{"Ball", true},   {"Ball2", true},     {"Ball3", true},    {"", false},
                 {"Ball4", false}, {"RedEnemy", false}, {"PinkFire", false}};
    for (const auto& c : cases) EXPECT_EQ(c.ball, IsBallTag(c.tag)) << '"' << c.tag << '"';
}

TEST(MinionColours, TheWaveColoursAreFoundByTagAndPinkIsNot) {
    for (std::size_t i = 0; i < kWaveColours; ++i) {
        const MinionColour* found = FindMinionColour(kMinionColours[i].minionTag);
        // Asserted rather than expected, because the next line dereferences the pointer.
        ASSERT_NE(found, nullptr) << kMinionColours[i].minionTag;
        EXPECT_EQ(i, ColourIndex(*found));
    }
    EXPECT_EQ(nullptr, FindMinionColour("PinkEnemy"));
    EXPECT_EQ(nullptr, FindMinionColour(""));
}

}  // namespace
