// A whole file's bytes, as the commands read their --input timelines.
#pragma once

#include <optional>
#include <string>

namespace app {

// Nothing when the file cannot be opened or read to its end.
std::optional<std::string> ReadFile(const std::string& path);

}  // namespace app
