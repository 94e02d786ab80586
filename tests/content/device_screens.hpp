// The screens the game is checked on: the shot command's device presets and the portrait frame of a landscape
// window (1280 x 1024, the game's 3 : 4 frame across its middle), and a way to play each layout on each.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "content/layouts/layout.hpp"
#include "content/layouts/stage.hpp"
#include "content_world.hpp"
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

// Runs check on the scene of each layout's level, a frame played on each device screen that keep lets through (every
// one without keep). A fatal failure inside check ends that screen and layout only.
inline void OnEveryScreenAndLayout(const std::function<void(const DeviceScreen&, int layout, ContentWorld&)>& check,
                                   const std::function<bool(const DeviceScreen&)>& keep = nullptr) {
    for (const DeviceScreen& screen : DeviceScreens())
        for (int layout = 1; layout <= kLayoutCount; ++layout) {
            if (keep && !keep(screen)) continue;
            SCOPED_TRACE(screen.name + ", layout " + std::to_string(layout));
            ContentOptions options;
            options.level = layout;
            ContentWorld w(options);
            w.world.SetScreenSize(screen.size);
            w.backend.Step();
            check(screen, layout, w);
        }
}

}  // namespace content
