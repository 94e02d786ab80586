/*
 * A key press runs one whole capture in a single call: pick the size, lend the camera a fresh
 * texture, draw, take the texture back and write its pixels out.
 */
#include "devtools/screen_shot_handler.hpp"

#include <ctime>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/png_writer.hpp"
#include "platform/render/render_registry.hpp"

using namespace engine;

void ScreenShotHandler::Update() {
    if (Input::GetKeyDown(screenshotKey)) TakeScreenShot();
}

bool ScreenShotHandler::TakeScreenShot() {
    // A device without a preset leaves width and height as they were set.
    if (const auto preset = DeviceSize(device)) {
        width = preset->x;
        height = preset->y;
    }
    if (!cam) {
        Log::Warn("screenshot: no camera is set");
        return false;
    }
    auto target = std::make_shared<RenderTexture>();
    target->width = width;
    target->height = height;
    cam->targetTexture = target;
    const bool drawn = world().Get<RenderRegistry>().RenderNow(*cam, *target);
    // Detached before the result is checked, so a failed draw does not leave the camera tied to
    // this texture.
    cam->targetTexture = nullptr;
    if (!drawn) {
        Log::Warn("screenshot: nothing draws in this run, so no picture was taken");
        return false;
    }
    return WritePng(path + imageName(), width, height, target->rgba);
}

std::string ScreenShotHandler::ImageName(const std::tm& localTime) {
    // Room for the 12 characters of 21-03-07.png and the closing null.
    char name[16];
    std::strftime(name, sizeof name, "%H-%M-%S.png", &localTime);
    return name;
}

std::string ScreenShotHandler::imageName() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ImageName(local);
}
