#include "platform/physics/pair_order.hpp"

#include <algorithm>
#include <bit>

namespace engine {

// One counting pass groups the pairs by first; each group's seconds are then put in order on their own. A few
// boxes (triggers) may hold most pairs, and a group's seconds are distinct: marked in a bitmap over their span
// and read back, they come out in order at the cost of a pass.
void PairOrder::Sort(std::span<BoxPair> pairs, std::uint32_t boxCount) {
    ends_.assign(std::size_t{boxCount} + 1, 0);
    for (const BoxPair& pair : pairs) ++ends_[pair.first + 1];
    for (std::uint32_t i = 1; i <= boxCount; ++i) ends_[i] += ends_[i - 1];
    seconds_.resize(pairs.size());
    // Each first's count moves from its start to its end.
    for (const BoxPair& pair : pairs) seconds_[ends_[pair.first]++] = pair.second;
    std::uint32_t begin = 0;
    for (std::uint32_t first = 0; first < boxCount; ++first) {
        const std::uint32_t end = ends_[first];
        const std::span<std::uint32_t> seconds(seconds_.data() + begin, end - begin);
        SortSeconds(seconds);
        for (std::uint32_t k = begin; k < end; ++k) pairs[k] = {first, seconds_[k]};
        begin = end;
    }
}

// A bitmap when its words are no more than the seconds, which keeps the reading linear; a plain sort otherwise,
// where they are few and far apart.
void PairOrder::SortSeconds(std::span<std::uint32_t> seconds) {
    if (seconds.size() < 2) return;
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    const std::uint32_t base = *low;
    const std::size_t words = (*high - base) / 64 + 1;
    if (words > seconds.size()) {
        std::sort(seconds.begin(), seconds.end());
        return;
    }
    bits_.assign(words, 0);
    for (const std::uint32_t second : seconds) bits_[(second - base) / 64] |= std::uint64_t{1} << ((second - base) % 64);
    std::size_t next = 0;
    for (std::size_t w = 0; w < words; ++w)
        for (std::uint64_t word = bits_[w]; word != 0; word &= word - 1)
            seconds[next++] = base + static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(word)));
}

}  // namespace engine
