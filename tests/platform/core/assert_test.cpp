#include "platform/core/assert.hpp"

#include <gtest/gtest.h>

namespace {

#ifndef NDEBUG
// Debug builds stop at the failed assertion and say which, even with the log quiet (as tests run).
TEST(AssertDeathTest, DebugBuildsStopAtAFailedConditionNamingIt) {
    const int* missing = nullptr;
    EXPECT_DEATH((void)HUEWARD_ASSERT(missing), "assertion failed: missing at .*assert_test\\.cpp:");
}
#endif

}  // namespace
