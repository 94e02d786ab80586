// Orders a broadphase's pairs by first, then second, in time linear in pairs and boxes. The pairs are handed in as
// they are found, batch by batch in any order; each first's seconds go to blocks of its own, so that no list of all
// the pairs is kept and no pass is spent grouping them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/box_pair.hpp"

namespace engine {

class PairOrder {
public:
    // Forgets the pairs added, for indices below boxCount. The memory is kept for the next round.
    void Clear(std::uint32_t boxCount);
    // The pairs are distinct over a round.
    void Add(std::span<const BoxPair> pairs);

    // Calls visit(first, seconds) for each first that has pairs, in ascending order, with its seconds ascending.
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (std::uint32_t first = 0; first < heads_.size(); ++first) {
            if (heads_[first] == kNone) continue;
            const std::span<const std::uint32_t> seconds = SortedSeconds(first);
            visit(first, seconds);
        }
    }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    static constexpr std::uint32_t kBlockSeconds = 62;  ///< a block is 256 bytes
    struct Block {
        std::uint32_t next;
        std::uint32_t count;
        std::uint32_t seconds[kBlockSeconds];
    };

    void Append(std::uint32_t first, std::span<const BoxPair> run);
    std::uint32_t NewBlock();
    std::span<const std::uint32_t> SortedSeconds(std::uint32_t first);

    std::vector<std::uint32_t> heads_;  ///< by first: its first block, or kNone
    std::vector<std::uint32_t> tails_;  ///< by first with a head: its last block
    std::vector<Block> blocks_;
    std::vector<std::uint32_t> seconds_;  ///< one first's seconds, gathered and ordered
    std::vector<std::uint8_t> marks_;     ///< the same, a byte each over their span
};

}  // namespace engine
