#include "app/web/address_switches.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace app {
namespace {

struct Case {
    std::string query;
    int level;
    bool stickMan;
    bool jumpToQueen;
    bool killAll;
    std::string_view refused;  ///< the start of the one sentence of refusal; empty when nothing is refused
};

TEST(AddressSwitchesTest, SetTheLevelAndModeSwitchesAsTheCommandLineDoes) {
    const std::string longTag = "?utm_campaign=" + std::string(600, 'x');
    const Case cases[] = {
        {"", -1, false, false, false, ""},
        {"?", -1, false, false, false, ""},
        {"?level=4&stickMan=1&jumpToQueen=1&killAll=1", 4, true, true, true, ""},
        {"level=12&killAll=true", 12, false, false, true, ""},
        {"?stickMan=0&jumpToQueen&killAll=yes", -1, false, false, false, ""},
        {"?level=1000000", 1000000, false, false, false, ""},
        // A level the game cannot play leaves the stored one, and says so.
        {"?level=0", -1, false, false, false, "The address's level \"0\" is not a whole number from 1 to 1000000"},
        {"?level=-3", -1, false, false, false, "The address's level \"-3\""},
        {"?level=4x", -1, false, false, false, "The address's level \"4x\""},
        {"?level=", -1, false, false, false, "The address's level \"\""},
        {"?level=1000001", -1, false, false, false, "The address's level \"1000001\""},
        {"?level=2147483647", -1, false, false, false, "The address's level \"2147483647\""},
        {"?level=99999999999999999999999999999", -1, false, false, false,
         "The address's level \"999999999999999999999999...\""},
        // Other names (a campaign tag, a cache breaker) are no switches; the last of a repeated one counts.
        {"?utm_source=mail&level=2&v=7&level=3", 3, false, false, false, ""},
        {"?level=3&level=0", -1, false, false, false, "The address's level \"0\""},
        // A long address is read to its end, up to a bound past which none of it is taken.
        {longTag + "&level=3&killAll=1", 3, false, false, true, ""},
        {"?level=2&v=" + std::string(kMaxAddressQuery - 10, '7'), 2, false, false, false, ""},
        {"?level=2&v=" + std::string(kMaxAddressQuery - 9, '7'), -1, false, false, false,
         "The address is 4097 characters after its '?', more than 4096: none of its switches are used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.substr(0, 80));
        const AddressSwitches read = ReadAddressSwitches(c.query);
        EXPECT_EQ(read.options.level, c.level);
        EXPECT_EQ(read.options.stickMan, c.stickMan);
        EXPECT_EQ(read.options.jumpToQueen, c.jumpToQueen);
        EXPECT_EQ(read.options.killAll, c.killAll);
        if (c.refused.empty()) {
            EXPECT_TRUE(read.refused.empty()) << read.refused.front();
        } else {
            ASSERT_EQ(read.refused.size(), 1u);
            EXPECT_TRUE(read.refused[0].starts_with(c.refused)) << read.refused[0];
        }
    }
}

}  // namespace
}  // namespace app
