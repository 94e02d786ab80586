// The device's vibrator, as the game's haptics reach it.
#pragma once

namespace engine {

class Vibration {
public:
    virtual ~Vibration() = default;

    virtual bool IsSupported() const = 0;
    virtual void Vibrate(long long milliseconds) = 0;
    // The device's own default buzz, whatever length it has.
    virtual void VibrateDefault() = 0;
};

}  // namespace engine
