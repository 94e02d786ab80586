#include "app/web/address_switches.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace app {
namespace {

struct Case {
    std::string_view query;
    int level;
    bool stickMan;
    bool jumpToQueen;
    bool killAll;
};

TEST(AddressSwitchesTest, SetTheLevelAndModeSwitchesAsTheCommandLineDoes) {
    const Case cases[] = {
        {"", -1, false, false, false},
        {"?", -1, false, false, false},
        {"?level=4&stickMan=1&jumpToQueen=1&killAll=1", 4, true, true, true},
        {"level=12&killAll=true", 12, false, false, true},
        {"?stickMan=0&jumpToQueen&killAll=yes", -1, false, false, false},
        // A level the game cannot play leaves the stored one.
        {"?level=0", -1, false, false, false},
        {"?level=-3", -1, false, false, false},
        {"?level=4x", -1, false, false, false},
        {"?level=", -1, false, false, false},
        {"?level=99999999999", -1, false, false, false},
        // Other names (a campaign tag, a cache breaker) are no switches; the last of a repeated one counts.
        {"?utm_source=mail&level=2&v=7&level=3", 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const content::ContentOptions options = ReadAddressSwitches(c.query);
        EXPECT_EQ(options.level, c.level);
        EXPECT_EQ(options.stickMan, c.stickMan);
        EXPECT_EQ(options.jumpToQueen, c.jumpToQueen);
        EXPECT_EQ(options.killAll, c.killAll);
    }
}

}  // namespace
}  // namespace app
