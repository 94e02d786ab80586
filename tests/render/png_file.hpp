// Reads back the PNG files the tools write, to check their size and what they show.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/camera.hpp"

namespace app::test {

// The picture in a PNG file as RGBA rows from the top; width 0 when the file cannot be read.
engine::RenderTexture ReadPng(const std::filesystem::path& file);

}  // namespace app::test
