// Where things stand in a JSON text, for messages that name the line: the line of a byte, of the value a JSON
// pointer names, and of the first bracket nested past a limit (checked before parsing, so that no deep input
// reaches code that recurses).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The line (from 1) of the byte at `offset`.
int LineAt(std::string_view text, std::size_t offset);

// The line of the first '[' or '{' (outside strings) that opens a level deeper than maxDepth, if there is one.
std::optional<int> NestedDeeperThan(std::string_view text, int maxDepth);

// The line where the value that `pointer` ("/path/points/4", "" for the whole text) names begins, or where the
// deepest part of it that exists begins; 1 when not even the text's first value is there.
int LineOfPointer(std::string_view text, std::string_view pointer);

}  // namespace engine
