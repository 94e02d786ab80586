// Orders a broadphase's pairs by first, then second, in time linear in pairs and boxes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/box_pair.hpp"

namespace engine {

class PairOrder {
public:
    // Calls visit(first, seconds) for each first that has pairs, in ascending order, with its seconds ascending.
    // The pairs are distinct and their indices below boxCount. The scratch memory is kept for the next call.
    template <class Visit>
    void Sort(std::span<const BoxPair> pairs, std::uint32_t boxCount, Visit&& visit) {
        GroupByFirst(pairs, boxCount);
        std::uint32_t begin = 0;
        for (std::uint32_t first = 0; first < boxCount; ++first) {
            const std::uint32_t end = ends_[first];
            if (end == begin) continue;
            const std::span<std::uint32_t> seconds(seconds_.data() + begin, end - begin);
            SortSeconds(seconds);
            visit(first, std::span<const std::uint32_t>(seconds));
            begin = end;
        }
    }

private:
    void GroupByFirst(std::span<const BoxPair> pairs, std::uint32_t boxCount);
    void SortSeconds(std::span<std::uint32_t> seconds);

    std::vector<std::uint32_t> ends_;     ///< by first: where its seconds end in seconds_
    std::vector<std::uint32_t> seconds_;  ///< the pairs' seconds, grouped by first
    std::vector<std::uint8_t> marks_;  ///< one group's seconds, a byte each
};

}  // namespace engine
