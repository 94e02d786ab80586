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

void PairOrder::Clear(std::uint32_t boxCount) {
    heads_.assign(boxCount, kNone);
    tails_.resize(boxCount);
    blocks_.clear();
}

// Pairs come in runs of one first (a trigger against the boxes of a cell), each appended at once.
void PairOrder::Add(std::span<const BoxPair> pairs) {
    for (std::size_t k = 0, end = 0; k < pairs.size(); k = end) {
        end = RunEnd(pairs, k);
        Append(pairs[k].first, pairs.subspan(k, end - k));
    }
}

// The block's count is kept in a register while the run fills it, rather than read back for every pair.
void PairOrder::Append(std::uint32_t first, std::span<const BoxPair> run) {
    if (heads_[first] == kNone) heads_[first] = tails_[first] = NewBlock();
    std::uint32_t at = tails_[first];
    std::uint32_t count = blocks_[at].count;
    for (const BoxPair& pair : run) {
        if (count == kBlockSeconds) {
            blocks_[at].count = count;
            const std::uint32_t next = NewBlock();
            blocks_[at].next = next;
            at = next;
            count = 0;
        }
        blocks_[at].seconds[count++] = pair.second;
    }
    blocks_[at].count = count;
    tails_[first] = at;
}

// The blocks only grow, so that a round like the last allocates nothing.
std::uint32_t PairOrder::NewBlock() {
    blocks_.push_back({kNone, 0, {}});
    return static_cast<std::uint32_t>(blocks_.size() - 1);
}

// A few boxes (triggers) may hold most pairs, and a first's seconds are distinct: marked in a map of one byte per
// box over their span and read back in order, they come out sorted at the cost of a pass. A byte each, so that two
// seconds marked in a row are two stores rather than a chain of reads and writes of one word; read back as bits,
// 64 boxes at a time, so that the loop over the marks ends once per 64 boxes and not once per eight. The map serves
// when it is no larger than eight bytes a second, which keeps the reading linear; a plain sort the others, where the
// seconds are few and far apart.
std::span<const std::uint32_t> PairOrder::SortedSeconds(std::uint32_t first) {
    seconds_.clear();
    for (std::uint32_t at = heads_[first]; at != kNone; at = blocks_[at].next)
        seconds_.insert(seconds_.end(), blocks_[at].seconds, blocks_[at].seconds + blocks_[at].count);
    if (seconds_.size() < 2) return seconds_;
    const auto [low, high] = std::minmax_element(seconds_.begin(), seconds_.end());
    const std::uint32_t base = *low;
    const std::size_t words = (*high - base) / 64 + 1;
    if (words * 8 > seconds_.size()) {
        std::sort(seconds_.begin(), seconds_.end());
        return seconds_;
    }
    marks_.assign(words * 64, 0);
    for (const std::uint32_t second : seconds_) marks_[second - base] = 1;
    // Eight mark bytes of 0 or 1 times this hold those marks in their top byte, as its bits in the same order.
    constexpr std::uint64_t kGatherBits = 0x0102040810204080;
    std::size_t next = 0;
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < 8; ++k) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, marks_.data() + w * 64 + k * 8, sizeof bytes);
            bits |= ((bytes * kGatherBits) >> 56) << (8 * k);
        }
        for (; bits != 0; bits &= bits - 1)
            seconds_[next++] = base + static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    return seconds_;
}

}  // namespace engine
