/*
 * Checks the ranges, evenness and repeatability of RandomGenerator, and that the static Random
 * draws from the same kind of sequence. The generators have fixed seeds, so a statistical check
 * gives the same result on each run.
 */
#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

TEST(RandomTest, IntegerRangeExcludesItsHighEndAndReachesEveryOtherValue) {
    RandomGenerator random(11);
    // The ranges include a negative low end and one with a single possible value, 10. In the
    // widest, 20000 draws give about 200 per value, so a value still missing points to a fault in
    // the range.
    const std::pair<int, int> ranges[] = {{0, 3}, {-5, 5}, {10, 11}, {0, 100}};
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << low << ", " << high << ")");
        std::map<int, int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int x = random.Range(low, high);
            ASSERT_GE(x, low);
            ASSERT_LT(x, high);
            ++seen[x];
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low));
    }
    // An empty or reversed range gives its low end.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, IntegerRangeIsEven) {
    RandomGenerator random(3);
    std::vector<int> counts(4, 0);
    for (int i = 0; i < 40000; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 4))];
    // The expected spread is about 87 around 10000, so 500 leaves ample room for chance but
    // catches a real bias.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    RandomGenerator random(5);
    const std::pair<float, float> ranges[] = {{0, 1}, {-2, 3}, {7, 7}};
    for (const auto& [low, high] : ranges) {
        SCOPED_TRACE(testing::Message() << "[" << low << ", " << high << "]");
        // Starting from the opposite ends lets the draws move both bounds outwards.
        float lowest = high, highest = low;
        for (int i = 0; i < 100000; ++i) {
            const float x = random.Range(low, high);
            ASSERT_GE(x, low);
            ASSERT_LE(x, high);
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        // The tolerance grows with the width, 0.005 for -2 to 3; the small constant keeps it above
        // zero for the range 7 to 7.
        EXPECT_NEAR(lowest, low, 1e-3f * (high - low) + 1e-6f);
        EXPECT_NEAR(highest, high, 1e-3f * (high - low) + 1e-6f);
    }
}

// A mixed run of draws, as a level would make them.
std::vector<double> Draws(RandomGenerator& random) {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        // Integer and float draws alternate, so both kinds have to advance the state repeatably.
        out.push_back(random.Range(0, 1000));
        out.push_back(random.Range(-1.0f, 1.0f));
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    RandomGenerator a(42), b(42), c(43);
    const std::vector<double> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    a.Seed(42);
    EXPECT_EQ(Draws(a), first);
}

TEST_F(WorldTest, RandomDrawsFromTheWorldsSeededGenerator) {
    Random::InitState(42);
    RandomGenerator expected(42);
    for (int i = 0; i < 20; ++i) {
        // The two sides must make the same kinds of draw in the same order to stay in step.
        EXPECT_EQ(Random::Range(0, 50), expected.Range(0, 50));
        EXPECT_EQ(Random::Range(0.0f, 2.0f), expected.Range(0.0f, 2.0f));
    }
}

}  // namespace
}  // namespace engine
