// A sound held in memory: mono samples at a sample rate.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;      ///< samples per second
    std::vector<float> samples;  ///< mono, -1 to 1

    /// seconds
    float Length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace engine
