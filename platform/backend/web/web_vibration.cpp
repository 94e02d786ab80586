#include "platform/backend/web/web_vibration.hpp"

#include "platform/device/device.hpp"

#include <emscripten.h>

#include <algorithm>
#include <climits>
#include <memory>

EM_JS(int, hueward_can_vibrate, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});

// Browsers may ignore the call until the page has had a tap; that is theirs to decide.
EM_JS(void, hueward_vibrate, (int milliseconds), {
    if (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});

namespace engine {
namespace {

// Browsers have no default buzz of their own; this one is as long as a phone's usual one.
constexpr int defaultMilliseconds = 400;

}  // namespace

bool WebVibration::IsSupported() const { return hueward_can_vibrate() != 0; }

void WebVibration::Vibrate(long long milliseconds) {
    hueward_vibrate(static_cast<int>(std::clamp<long long>(milliseconds, 0, INT_MAX)));
}

void WebVibration::VibrateDefault() { hueward_vibrate(defaultMilliseconds); }

void InstallWebVibration(World& world) { Device::SetVibration(world, std::make_unique<WebVibration>()); }

}  // namespace engine
