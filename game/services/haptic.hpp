// Vibrations for game events, through the device's vibrator. Every call first asks whether the
// device can vibrate; while the stored vibration setting is off, nothing vibrates.
#pragma once

class Haptic {
public:
    static void LightTaptic();                            // 25 ms
    static void MediumTaptic();                           // 50 ms: a minion hit
    static void HeavyTaptic();                            // 75 ms: a boss-gun shot
    static void VibrateWithDuration(long long duration);  // milliseconds
    static void NotificationSuccessTaptic();              // 25 ms: a won level
    static void NotificationWarningTaptic();              // 50 ms
    static void NotificationErrorTaptic();                // 75 ms: a lost level
    static void VibrateNormal();                          // the device's own default vibration
    static void SelectionHaptic();                        // no vibration

    // The way to the vibrator service is made once, at the first call on a device that can vibrate.
    static bool IsBridgeSetUp() { return bridgeSetUp; }
    // Forgets that way again, as a fresh start of the app would (tests).
    static void ResetBridge() { bridgeSetUp = false; }

private:
    static void Vibrate(long long milliseconds);
    static bool Supported();
    static void SetUpBridge();
    static bool SettingOn();

    static inline bool bridgeSetUp = false;
};
