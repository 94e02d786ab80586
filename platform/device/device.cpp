#include "platform/device/device.hpp"

#if defined(__EMSCRIPTEN__)
#include "platform/backend/web/web_vibration.hpp"
#else
#include "platform/device/log_vibration.hpp"
#endif

namespace engine {
namespace {

std::unique_ptr<Vibration> PlatformVibration() {
#if defined(__EMSCRIPTEN__)
    return std::make_unique<WebVibration>();
#else
    return std::make_unique<LogVibration>();
#endif
}

std::unique_ptr<Vibration>& Installed() {
    static std::unique_ptr<Vibration> vibration = PlatformVibration();
    return vibration;
}

}  // namespace

Vibration& Device::vibration() { return *Installed(); }

void Device::SetVibration(std::unique_ptr<Vibration> vibration) {
    Installed() = vibration ? std::move(vibration) : PlatformVibration();
}

}  // namespace engine
