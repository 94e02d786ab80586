#include "game/services/haptic.hpp"

#include "game/services/player_settings.hpp"
#include "platform/device/device.hpp"

using namespace engine;

void Haptic::LightTaptic() { Vibrate(25); }
void Haptic::MediumTaptic() { Vibrate(50); }
void Haptic::HeavyTaptic() { Vibrate(75); }
void Haptic::VibrateWithDuration(long long duration) { Vibrate(duration); }
void Haptic::NotificationSuccessTaptic() { Vibrate(25); }
void Haptic::NotificationWarningTaptic() { Vibrate(50); }
void Haptic::NotificationErrorTaptic() { Vibrate(75); }

void Haptic::VibrateNormal() {
    if (!Supported() || !SettingOn()) return;
    Device::vibration().VibrateDefault();
}

void Haptic::SelectionHaptic() {
    if (!Supported()) return;
    SetUpBridge();
}

void Haptic::Vibrate(long long milliseconds) {
    if (!Supported()) return;
    SetUpBridge();
    if (!SettingOn()) return;
    Device::vibration().Vibrate(milliseconds);
}

bool Haptic::Supported() { return Device::vibration().IsSupported(); }

// The device's vibrator stands for the vibrator service; it is looked up at each call, so a
// vibrator installed later (a backend, a test) is the one that buzzes.
void Haptic::SetUpBridge() { bridgeSetUp = true; }

bool Haptic::SettingOn() { return PlayerSettings::Vibration(); }
