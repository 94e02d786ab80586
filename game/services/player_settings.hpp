// What the services read of the player's settings, so that they need not know who keeps them. The keeper
// (the DataManager) claims `current` as it wakes; without one (a tool, a bare test scene) both are on.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

class PlayerSettings : public engine::Component {
public:
    virtual bool SoundOn() const = 0;
    virtual bool VibrationOn() const = 0;

    static inline engine::Ref<PlayerSettings> current;

    static bool Sound() { return !current || current->SoundOn(); }
    static bool Vibration() { return !current || current->VibrationOn(); }
};
