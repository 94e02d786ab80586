// Store pictures: when its key goes down, renders one camera off-screen at a preset device size
// and writes a PNG named by the time of day ("21-03-07.png").
#pragma once

#include <ctime>
#include <string>

#include "devtools/device_info.hpp"
#include "platform/core/component.hpp"
#include "platform/core/input.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Camera;
}

class ScreenShotHandler : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    DeviceInfo device = DeviceInfo::custom;
    int width = 1024;   ///< pixels; a preset overwrites it
    int height = 1024;  ///< pixels; a preset overwrites it
    std::string path;   ///< file name prefix, normally a folder ending in a separator
    engine::Key screenshotKey = engine::Key::Space;

    void Update() override;
    // False when nothing was written (no camera, nothing draws here, or the file could not be made).
    bool TakeScreenShot();
    // "HH-mm-ss.png" on the 24-hour clock.
    static std::string ImageName(const std::tm& localTime);

private:
    std::string imageName() const;
};
