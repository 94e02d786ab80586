// The one seeded random generator: the same seed and inputs replay a run exactly,
// on every platform (no standard-library distributions, whose results differ between libraries).
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform integer in [low, high); low when the range is empty.
    int Range(int low, int high);
    // Uniform float in [low, high], both ends included.
    float Range(float low, float high);

private:
    std::uint64_t state_[4];
};

class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int low, int high);
    static float Range(float low, float high);
};

}  // namespace engine
