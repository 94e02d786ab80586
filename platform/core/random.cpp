/*
 * Generates repeatable random numbers from four words of state, which Seed fills and Next
 * advances. Both Range overloads of the generator draw through Next, so the order of calls decides
 * the values each caller gets. Random forwards to the generator of the current world.
 */
#include "platform/core/random.hpp"

#include "platform/core/world.hpp"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    // SplitMix advances seed through its reference, so each word comes from a different step.
    for (std::uint64_t& s : state_) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t RandomGenerator::Next() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomGenerator::Range(int low, int high) {
    if (high <= low) return low;
    // Widened before subtracting, as high - low can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    // limit is a multiple of span. For span 10 it ends in 610 while the largest draw ends in 615,
    // so those last six values are drawn again.
    do x = Next();
    while (x >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(x % span));
}

float RandomGenerator::Range(float low, float high) {
    // The top 24 bits fit a float exactly, and dividing by 2^24 - 1 lets unit reach both 0 and 1.
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
    return low + (high - low) * unit;
}

void Random::InitState(std::uint64_t seed) { World::Current().random().Seed(seed); }
int Random::Range(int low, int high) { return World::Current().random().Range(low, high); }
float Random::Range(float low, float high) { return World::Current().random().Range(low, high); }

}  // namespace engine
