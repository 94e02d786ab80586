// Writes 8-bit RGBA pixels as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// rgba holds width × height pixels, rows from the top. False (and a log line) when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
