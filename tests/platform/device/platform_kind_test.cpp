/*
 * Checks how the reported platform follows an override that belongs to the current world. An
 * override set while no world exists is handed to the next one made, and only to that one; worlds
 * without an override report the desktop.
 */
#include "platform/device/platform_kind.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"

namespace engine {
namespace {

TEST(PlatformKind, ThisBuildIsADesktop) {
    World world;
    EXPECT_EQ(CurrentPlatform(), PlatformKind::Desktop);
}

TEST(PlatformKind, OverrideChangesThePlatformUntilCleared) {
    World world;
    for (const PlatformKind kind : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Web,
                                    PlatformKind::Desktop}) {
        SetPlatformOverride(kind);
        EXPECT_EQ(CurrentPlatform(), kind);
    }
    // The loop ends on Desktop, which is also the result without an override, so another kind is
    // set first to make the clearing visible.
    SetPlatformOverride(PlatformKind::IPhone);
    SetPlatformOverride(std::nullopt);
    EXPECT_EQ(CurrentPlatform(), PlatformKind::Desktop);
}

TEST(PlatformKind, EachWorldHasItsOwnOverrideAndOneSetBeforeAnyWorldGoesToTheNext) {
    SetPlatformOverride(PlatformKind::Android);
    {
        World first;
        EXPECT_EQ(CurrentPlatform(), PlatformKind::Android);
        World second;
        EXPECT_EQ(CurrentPlatform(), PlatformKind::Desktop);
        SetPlatformOverride(PlatformKind::IPhone);
        EXPECT_EQ(CurrentPlatform(), PlatformKind::IPhone);
    }
    World later;
    // Neither the override handed to `first` nor the one set on `second` outlives its world.
    EXPECT_EQ(CurrentPlatform(), PlatformKind::Desktop);
}

}  // namespace
}  // namespace engine
