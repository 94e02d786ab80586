// Vibrations for game events, through the device's vibrator. Every call first asks whether the
// device can vibrate; while the stored vibration setting is off, nothing vibrates.
#pragma once

class Haptic {
public:
    static void LightTaptic();                          // 25 ms
    static void MediumTaptic();                         // 50 ms: a minion hit
    static void HeavyTaptic();                          // 75 ms: a boss-gun shot
    static void VibrateWithDuration(long long duration);  // milliseconds
    static void NotificationSuccessTaptic();            // 25 ms: a won level
    static void NotificationWarningTaptic();            // 50 ms
    static void NotificationErrorTaptic();              // 75 ms: a lost level
    static void VibrateNormal();                        // the device's own default vibration
    static void SelectionHaptic();                      // no vibration
};
