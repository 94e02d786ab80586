// One row of the sound table: a named clip with its own volume, pitch and flags.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/object.hpp"

struct Sound {
    std::string name;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 1;  ///< 0-1, applied whenever sound is on
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    engine::Ref<engine::AudioSource> source;  ///< made by the manager on creation
};
