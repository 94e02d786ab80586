// The data files of resources/ built into the program, so that it needs no resource folder at run time.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace content {

// A file by its path under resources/, with forward slashes: "levels/level-1.json".
std::optional<std::string_view> EmbeddedResource(std::string_view path);
std::vector<std::string_view> EmbeddedResourcePaths();

}  // namespace content
