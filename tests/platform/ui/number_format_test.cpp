/*
 * Feeds FormatNumber0 a table of doubles, then the special values, and compares the exact strings
 * that come back.
 */
#include "platform/ui/number_format.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace engine {
namespace {

TEST(FormatNumber0, RoundsToTheNearestWholeNumberWithHalvesAwayFromZero) {
    const struct {
        double value;
        std::string shown;
    } cases[] = {
        {11.6, "12"},
        {0.4, "0"},
        {-1, "-1"},
        {2.5, "3"},
        {-0.4, "0"},
        {-2.5, "-3"},
        {-0.5, "-1"},
        {0.5, "1"},
        {-0.0, "0"},
        {0, "0"},
        {12, "12"},
        {11.4999, "11"},
        {170, "170"},
        {-12.6, "-13"},
        {1234567.5, "1234568"},
        {0.49999999999999994, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber0(c.value), c.shown) << "value " << c.value;
}

TEST(FormatNumber0, NamesValuesThatAreNotNumbers) {
    EXPECT_EQ(FormatNumber0(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(FormatNumber0(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(FormatNumber0(-std::numeric_limits<double>::infinity()), "-Infinity");
}

}  // namespace
}  // namespace engine
