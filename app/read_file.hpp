// A whole file's bytes, as the commands read their --input timelines (and later replays).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// Timelines and replays are small text files; anything larger is a mistake, not an input.
inline constexpr std::size_t kInputFileLimit = std::size_t{4} << 20;

// Nothing when the file is missing, unreadable, not a regular file or larger than kInputFileLimit; error then
// names the file and why: "cannot read /dev/zero: is a character device, not a regular file".
std::optional<std::string> ReadFile(const std::string& path, std::string& error);

}  // namespace app
