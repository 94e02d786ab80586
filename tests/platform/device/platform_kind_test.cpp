#include "platform/device/platform_kind.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PlatformKindTest : public testing::Test {
protected:
    void TearDown() override { SetPlatformOverride(std::nullopt); }
};

TEST_F(PlatformKindTest, ThisBuildIsADesktop) { EXPECT_EQ(CurrentPlatform(), PlatformKind::Desktop); }

TEST_F(PlatformKindTest, OverrideChangesThePlatformUntilCleared) {
    for (const PlatformKind kind : {PlatformKind::Android, PlatformKind::IPhone, PlatformKind::Web,
                                    PlatformKind::Desktop}) {
        SetPlatformOverride(kind);
        EXPECT_EQ(CurrentPlatform(), kind);
    }
    SetPlatformOverride(PlatformKind::IPhone);
    SetPlatformOverride(std::nullopt);
    EXPECT_EQ(CurrentPlatform(), PlatformKind::Desktop);
}

}  // namespace
}  // namespace engine
