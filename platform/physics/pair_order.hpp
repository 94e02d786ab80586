// Orders a broadphase's pairs by first, then second, in time linear in pairs and boxes. The pairs are handed in as
// they are found, batch by batch in any order. Once one comes out of order, they are kept as runs of one first: its
// index, the run's length and its seconds. A crowd's pairs come in long runs (a trigger against the boxes of a cell),
// so they are kept in half the room of a list of pairs, and counted by first as they come.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/box_pair.hpp"

namespace engine {

class PairOrder {
public:
    // The lists take the buffers of the last world's orderings, and give them back.
    PairOrder();
    ~PairOrder();
    PairOrder(const PairOrder&) = delete;
    PairOrder& operator=(const PairOrder&) = delete;

    // Forgets the pairs added, for indices below boxCount. The memory is kept for the next round.
    void Clear(std::uint32_t boxCount);
    // The pairs are distinct over a round.
    void Add(std::span<const BoxPair> pairs);
    // The pairs added since Clear.
    std::size_t size() const { return size_; }

    // Calls visit(first, second) for each pair, in order.
    template <class Visit>
    void ForEach(Visit&& visit) {
        if (inOrder_) {
            for (const BoxPair& pair : ordered_) visit(pair.first, pair.second);
            return;
        }
        GroupByFirst();
        // The firsts with pairs are read from a bitmap, so that the loop over them ends once per 64 boxes rather than
        // once per first with pairs, whose places are hard to foresee where pairs are few.
        for (std::size_t w = 0; w < present_.size(); ++w)
            for (std::uint64_t bits = present_[w]; bits != 0; bits &= bits - 1) {
                const auto first =
                    static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
                const std::uint32_t begin = first == 0 ? 0 : ends_[first - 1];
                const std::span<std::uint32_t> seconds(seconds_.data() + begin, ends_[first] - begin);
                if (seconds.size() > 1) SortSeconds(seconds);
                for (const std::uint32_t second : seconds) visit(first, second);
            }
    }

private:
    void AddRuns(std::span<const BoxPair> pairs);
    void GroupByFirst();
    void SortSeconds(std::span<std::uint32_t> seconds);

    std::vector<std::uint32_t> runs_;  ///< first, length, then the seconds, run after run, up to runsEnd_
    std::size_t runsEnd_ = 0;
    std::vector<std::uint32_t> ends_;     ///< by first + 1: its pairs counted; then by first: where its seconds end
    std::vector<std::uint64_t> present_;  ///< a bit for each first with pairs
    std::vector<std::uint32_t> seconds_;  ///< the seconds, grouped by first
    std::vector<std::uint8_t> marks_;     ///< one first's seconds, a byte each over their span
    // Every pair added came after the one before (as a few boxes paired directly give them): they are kept as they
    // came in ordered_, and nothing is counted or sorted.
    bool inOrder_ = true;
    std::vector<BoxPair> ordered_;
    std::uint32_t boxCount_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
