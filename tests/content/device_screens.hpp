// The screens the game is checked on: the shot command's device presets and the portrait frame of a landscape
// window (1280 x 1024, the game's 3 : 4 frame across its middle).
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/layouts/stage.hpp"
#include "platform/core/screen_frame.hpp"

namespace content {

struct DeviceScreen {
    std::string name;
    glm::ivec2 size;  ///< the game's screen, pixels
};

inline std::vector<DeviceScreen> DeviceScreens() {
    return {{"custom", {1080, 1920}},
            {"iPhone_5_5", {1242, 2208}},
            {"iPhone_6_5", {1242, 2688}},
            {"iPad", {2048, 2732}},
            {"landscape 1280 x 1024", engine::FitScreenFrame({1280, 1024}, kWidestFrame).size}};
}

}  // namespace content
