// Orders a broadphase's pairs by first, then second, in time linear in pairs and boxes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/box_pair.hpp"

namespace engine {

class PairOrder {
public:
    // The pairs are distinct and their indices below boxCount. The scratch memory is kept for the next call.
    void Sort(std::span<BoxPair> pairs, std::uint32_t boxCount);

private:
    void SortSeconds(std::span<std::uint32_t> seconds);

    std::vector<std::uint32_t> ends_;     ///< by first: where its seconds end in seconds_
    std::vector<std::uint32_t> seconds_;  ///< the pairs' seconds, grouped by first
    std::vector<std::uint64_t> bits_;
};

}  // namespace engine
