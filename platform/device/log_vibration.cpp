/*
 * Turns each vibration request into one debug log line, printing a duration as given, zero or
 * negative included.
 */
#include "platform/device/log_vibration.hpp"

#include "platform/core/log.hpp"

namespace engine {

void LogVibration::Vibrate(long long milliseconds) {
    Log::Debug("vibration: ", milliseconds, " ms (no vibrator on this device)");
}

void LogVibration::VibrateDefault() { Log::Debug("vibration: default buzz (no vibrator on this device)"); }

}  // namespace engine
