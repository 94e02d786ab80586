#include "platform/physics/pair_order.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "platform/core/spare_buffers.hpp"

namespace engine {
namespace {

// Whether the pairs come in order after the last one, if any, and among themselves.
bool ComeAfter(std::span<const BoxPair> pairs, const BoxPair* last) {
    const auto before = [](BoxPair a, BoxPair b) { return a.first < b.first || (a.first == b.first && a.second < b.second); };
    if (!pairs.empty() && last && !before(*last, pairs.front())) return false;
    for (std::size_t i = 1; i < pairs.size(); ++i)
        if (!before(pairs[i - 1], pairs[i])) return false;
    return true;
}

// Up to this many seconds, which is most firsts where pairs are few, are sorted in place by insertion: less work than
// finding their span first.
constexpr std::size_t kFewSeconds = 16;

void InsertionSort(std::span<std::uint32_t> values) {
    for (std::size_t i = 1; i < values.size(); ++i) {
        const std::uint32_t value = values[i];
        std::size_t j = i;
        for (; j > 0 && values[j - 1] > value; --j) values[j] = values[j - 1];
        values[j] = value;
    }
}

// Where the run of pairs with the first of pairs[from] ends.
std::size_t RunEnd(std::span<const BoxPair> pairs, std::size_t from) {
    std::size_t end = from + 1;
    while (end < pairs.size() && pairs[end].first == pairs[from].first) ++end;
    return end;
}

using Spare8 = SpareBuffers<std::vector<std::uint8_t>, PairOrder>;
using SparePairs = SpareBuffers<std::vector<BoxPair>, PairOrder>;
using Spare32 = SpareBuffers<std::vector<std::uint32_t>, PairOrder>;
using Spare64 = SpareBuffers<std::vector<std::uint64_t>, PairOrder>;

}  // namespace

PairOrder::PairOrder()
    : runs_(Spare32::TakeRoomiest()),
      ends_(Spare32::TakeRoomiest()),
      present_(Spare64::TakeRoomiest()),
      seconds_(Spare32::TakeRoomiest()),
      marks_(Spare8::TakeRoomiest()),
      ordered_(SparePairs::TakeRoomiest()) {}

PairOrder::~PairOrder() {
    Spare32::Give(std::move(runs_));
    Spare32::Give(std::move(ends_));
    Spare64::Give(std::move(present_));
    Spare32::Give(std::move(seconds_));
    Spare8::Give(std::move(marks_));
    SparePairs::Give(std::move(ordered_));
}

void PairOrder::Clear(std::uint32_t boxCount) {
    boxCount_ = boxCount;
    inOrder_ = true;
    ordered_.clear();
    size_ = 0;
}

void PairOrder::Add(std::span<const BoxPair> pairs) {
    size_ += pairs.size();
    if (inOrder_) {
        if (ComeAfter(pairs, ordered_.empty() ? nullptr : &ordered_.back())) {
            ordered_.insert(ordered_.end(), pairs.begin(), pairs.end());
            return;
        }
        // The pairs so far become runs, to be counted and ordered with the rest.
        inOrder_ = false;
        runsEnd_ = 0;
        ends_.assign(std::size_t{boxCount_} + 1, 0);
        present_.assign((std::size_t{boxCount_} + 63) / 64, 0);
        AddRuns(ordered_);
    }
    AddRuns(pairs);
}

// Written through a pointer into room made beforehand for the worst case, a run of one pair each: the runs of a
// sparse scene are short, and a check of room for each number would cost as much as the number.
void PairOrder::AddRuns(std::span<const BoxPair> pairs) {
    if (runs_.size() < runsEnd_ + 3 * pairs.size())
        runs_.resize(std::max(2 * runs_.size(), runsEnd_ + 3 * pairs.size()));
    std::uint32_t* out = runs_.data() + runsEnd_;
    for (std::size_t k = 0, end = 0; k < pairs.size(); k = end) {
        end = RunEnd(pairs, k);
        const std::uint32_t first = pairs[k].first;
        const auto length = static_cast<std::uint32_t>(end - k);
        ends_[first + 1] += length;
        present_[first / 64] |= std::uint64_t{1} << (first % 64);
        *out++ = first;
        *out++ = length;
        for (std::size_t i = k; i < end; ++i) *out++ = pairs[i].second;
    }
    runsEnd_ = static_cast<std::size_t>(out - runs_.data());
}

// The counts become where each first's seconds start, and, once the runs are moved there, where they end.
void PairOrder::GroupByFirst() {
    for (std::size_t i = 1; i < ends_.size(); ++i) ends_[i] += ends_[i - 1];
    seconds_.resize(ends_.back());
    for (std::size_t at = 0; at < runsEnd_;) {
        const std::uint32_t first = runs_[at];
        const std::uint32_t length = runs_[at + 1];
        std::copy_n(runs_.data() + at + 2, length, seconds_.data() + ends_[first]);
        ends_[first] += length;
        at += 2 + std::size_t{length};
    }
}

// A few boxes (triggers) may hold most pairs, and a first's seconds are distinct: marked in a map of one byte per
// box over their span and read back in order, they come out sorted at the cost of a pass. A byte each, so that two
// seconds marked in a row are two stores rather than a chain of reads and writes of one word; read back as bits,
// 64 boxes at a time, so that the loop over the marks ends once per 64 boxes and not once per eight. The map serves
// when it is no larger than eight bytes a second, which keeps the reading linear; a plain sort the others, where the
// seconds are few and far apart.
void PairOrder::SortSeconds(std::span<std::uint32_t> seconds) {
    if (seconds.size() <= kFewSeconds) {
        InsertionSort(seconds);
        return;
    }
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    const std::uint32_t base = *low;
    const std::size_t words = (*high - base) / 64 + 1;
    if (words * 8 > seconds.size()) {
        std::sort(seconds.begin(), seconds.end());
        return;
    }
    marks_.assign(words * 64, 0);
    for (const std::uint32_t second : seconds) marks_[second - base] = 1;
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
            seconds[next++] =
                base + static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }
}

}  // namespace engine
