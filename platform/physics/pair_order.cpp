#include "platform/physics/pair_order.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace engine {

namespace {

// Where the run of pairs with the first of pairs[from] ends.
std::size_t RunEnd(std::span<const BoxPair> pairs, std::size_t from) {
    std::size_t end = from + 1;
    while (end < pairs.size() && pairs[end].first == pairs[from].first) ++end;
    return end;
}

}  // namespace

// One counting pass groups the pairs by first; each group's seconds are then put in order on their own, while they
// are in cache. Pairs come in runs of one first (a trigger against the boxes of a cell), so a run is counted and
// moved at once, its count in a register rather than read back from memory for every pair.
void PairOrder::GroupByFirst(std::span<const BoxPair> pairs, std::uint32_t boxCount) {
    ends_.assign(std::size_t{boxCount} + 1, 0);
    for (std::size_t k = 0, end = 0; k < pairs.size(); k = end) {
        end = RunEnd(pairs, k);
        ends_[pairs[k].first + 1] += static_cast<std::uint32_t>(end - k);
    }
    for (std::uint32_t i = 1; i <= boxCount; ++i) ends_[i] += ends_[i - 1];
    seconds_.resize(pairs.size());
    // Each first's count moves from its start to its end.
    for (std::size_t k = 0, end = 0; k < pairs.size(); k = end) {
        end = RunEnd(pairs, k);
        std::uint32_t& at = ends_[pairs[k].first];
        for (std::size_t i = k; i < end; ++i) seconds_[at + (i - k)] = pairs[i].second;
        at += static_cast<std::uint32_t>(end - k);
    }
}

// A few boxes (triggers) may hold most pairs, and a group's seconds are distinct: marked in a map of one byte per
// box over their span and read back eight at a time, they come out in order at the cost of a pass. A byte rather
// than a bit each, so that marking two seconds in a row are two stores, not a chain of reads and writes of one word.
// The map serves when its words are no more than the seconds, which keeps the reading linear; a plain sort the
// others, where the seconds are few and far apart.
void PairOrder::SortSeconds(std::span<std::uint32_t> seconds) {
    if (seconds.size() < 2) return;
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    const std::uint32_t base = *low;
    const std::size_t words = (*high - base) / 8 + 1;
    if (words > seconds.size()) {
        std::sort(seconds.begin(), seconds.end());
        return;
    }
    marks_.assign(words * 8, 0);
    for (const std::uint32_t second : seconds) marks_[second - base] = 1;
    std::size_t next = 0;
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t word = 0;
        std::memcpy(&word, marks_.data() + w * 8, sizeof word);
        for (; word != 0; word &= word - 1)
            seconds[next++] = base + static_cast<std::uint32_t>(w * 8 + static_cast<std::size_t>(std::countr_zero(word)) / 8);
    }
}

}  // namespace engine
