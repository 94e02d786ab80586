// Owns the named sounds: gives each its own source, plays them by name and mutes or restores them all.
#pragma once

#include <string_view>
#include <vector>

#include "game/services/sound.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

class SoundManager : public engine::Component {
public:
    std::vector<Sound> sounds;

    static engine::Ref<SoundManager> instance;

    void Awake() override;

    void Construct();
    // Starts the first sound of that name; a name no sound has is ignored.
    void Play(std::string_view name);
    // The same on the live manager, for the moments of play that each have their sound; without one, nothing.
    static void Cue(std::string_view name);
    void AllSound(bool mute);
};
