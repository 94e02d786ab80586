/*
 * Maps the screenshot presets to fixed portrait sizes in pixels.
 */
#include "devtools/device_info.hpp"

std::optional<glm::ivec2> DeviceSize(DeviceInfo device) {
    switch (device) {
        case DeviceInfo::custom: return std::nullopt;
        case DeviceInfo::iPhone_5_5: return glm::ivec2(1242, 2208);
        case DeviceInfo::iPhone_6_5: return glm::ivec2(1242, 2688);
        case DeviceInfo::iPad: return glm::ivec2(2048, 2732);
    }
    // Reached only by a value outside the enumerators.
    return std::nullopt;
}
