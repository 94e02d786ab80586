// Renders a sound recipe into a clip. The same recipe always gives the same samples, on every platform.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/sound_recipe.hpp"

namespace engine {

// A recipe with a problem is logged and gives an empty clip of its name and rate.
AudioClip Synthesise(const SoundRecipe& recipe);

}  // namespace engine
