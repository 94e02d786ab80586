// A sound described as a few tones, so the game ships its sounds as a table of recipes instead of audio files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One tone. Segments follow each other unless given a start, and overlapping segments are summed.
struct SoundSegment {
    Waveform waveform = Waveform::Sine;
    float startFrequency = 440.0f;  ///< hertz; for noise, how often it changes (twice a cycle)
    float endFrequency = 440.0f;    ///< hertz; the pitch slides evenly in octaves from start to end
    std::optional<float> start;     ///< seconds from the clip's start; unset: where the segment before ends
    float duration = 0.1f;          ///< seconds
    float attack = 0.01f;           ///< seconds of rise from silence
    float decay = 0.05f;            ///< seconds of fall to silence at the end
    float volume = 1.0f;            ///< 0-1
};

struct SoundRecipe {
    std::string name;
    int sampleRate = 22050;  ///< samples per second
    float volume = 1.0f;     ///< 0-1, applied to the sum of the segments
    std::vector<SoundSegment> segments;
};

// What is wrong with the recipe, naming the field as its JSON form does ("segments[1].duration: ..."), or "".
std::string RecipeProblem(const SoundRecipe& recipe);

// Reads a recipe from its JSON form. A fault is logged as where, the field and what is wrong; then nothing is returned.
// {"name": "shoot", "sampleRate": 22050, "volume": 0.8, "segments": [
//     {"waveform": "square", "startFrequency": 880, "endFrequency": 440, "duration": 0.12, "decay": 0.08}]}
std::optional<SoundRecipe> ParseSoundRecipe(const nlohmann::json& json, std::string_view where);

}  // namespace engine
