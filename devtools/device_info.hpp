// Picture size presets for store screenshots.
#pragma once

#include <glm/glm.hpp>
#include <optional>

enum class DeviceInfo { custom = 0, iPhone_5_5 = 1, iPhone_6_5 = 2, iPad = 3 };

// Width and height in pixels of a preset; custom has none of its own.
std::optional<glm::ivec2> DeviceSize(DeviceInfo device);
