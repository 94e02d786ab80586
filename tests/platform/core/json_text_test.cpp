/*
 * Checks three line-number helpers on JSON source text: from a JSON pointer, from a nesting limit
 * and from a character offset. Lines count from 1.
 */
#include "platform/core/json_text.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The blank line, the brackets inside strings and the value on the line after its key are there to
// mislead a naive scan. In the pointer to "a/b~c", ~1 stands for the slash and ~0 for the tilde.
constexpr std::string_view kText = R"({
  "name": "a \"quoted\" [name]",
  "path": {
    "points": [
      [0, 0, 40],
      [1, {"x": "}"}, 2],

      [0, 0, -9]
    ]
  },
  "a/b~c": {"d":
    7}
})";

TEST(JsonText, LineOfPointerFindsTheValueOrTheDeepestPartThere) {
    const struct {
        std::string_view pointer;
        int line;
    } cases[] = {
        {"", 1},
        {"/name", 2},
        {"/path", 3},
        {"/path/points", 4},
        {"/path/points/0", 5},
        {"/path/points/1/2", 6},
        {"/path/points/2", 8},
        {"/a~1b~0c/d", 12},
        {"/path/points/3", 4},     // past the end: the array
        {"/path/points/x", 4},     // not an index
        {"/path/colour", 3},       // no such key: the object
        {"/name/0", 2},            // into a string: the string
        {"/missing/deeper", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LineOfPointer(kText, c.pointer), c.line) << c.pointer;
}

TEST(JsonText, NestingPastTheLimitIsFoundOutsideStrings) {
    EXPECT_EQ(NestedDeeperThan(kText, 5), std::nullopt);
    EXPECT_EQ(NestedDeeperThan(kText, 4), 6);
    EXPECT_EQ(NestedDeeperThan(kText, 3), 5);
    EXPECT_EQ(NestedDeeperThan("[\"[[[[\\\"[[[\"]", 1), std::nullopt);
    EXPECT_EQ(NestedDeeperThan("[]\n[]\n[\n[", 1), 4);
}

TEST(JsonText, LineAtCountsTheNewlinesBefore) {
    EXPECT_EQ(LineAt("a\nb\nc", 0), 1);
    EXPECT_EQ(LineAt("a\nb\nc", 2), 2);
    EXPECT_EQ(LineAt("a\nb\nc", 4), 3);
    EXPECT_EQ(LineAt("a\nb\nc", 99), 3);
}

}  // namespace
}  // namespace engine
