// The assertion as release builds compile it, whatever this build is: it logs and hands the failure back.
#ifndef NDEBUG
#define NDEBUG
#endif
#include <gtest/gtest.h>

#include <string>

#include "platform/core/assert.hpp"
#include "platform/core/log.hpp"

using namespace engine;

namespace {

TEST(AssertRelease, AHoldingConditionIsTrueSilentAndReadOnce) {
    int reads = 0;
    Log::StartCapture();
    const bool held = HUEWARD_ASSERT(++reads == 1);
    EXPECT_TRUE(Log::StopCapture().empty());
    EXPECT_TRUE(held);
    EXPECT_EQ(1, reads);
}

// The caller's recovery: a missing link skips the work and the function goes on to return.
int Doubled(const int* value) {
    if (!HUEWARD_ASSERT(value != nullptr)) return -1;
    return *value * 2;
}

TEST(AssertRelease, AFailedConditionLogsItsTextFileAndLineAndTheCallerRecovers) {
    const int three = 3;
    EXPECT_EQ(6, Doubled(&three));
    EXPECT_EQ(-1, Doubled(nullptr));

    const int* missing = nullptr;
    Log::StartCapture();
    // clang-format off
    const int line = __LINE__; const bool held = HUEWARD_ASSERT(missing);
    // clang-format on
    const std::vector<std::string> lines = Log::StopCapture();
    EXPECT_FALSE(held);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(0u, lines[0].find("assertion failed: missing at ")) << lines[0];
    const std::string where = "assert_release_test.cpp:" + std::to_string(line);
    EXPECT_EQ(lines[0].size() - where.size(), lines[0].rfind(where)) << lines[0] << " ends with " << where;
}

}  // namespace
