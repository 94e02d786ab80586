#include "platform/physics/uniform_grid.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Cell coordinates are clamped here; boxes beyond share the border cells and are told apart by their bounds.
constexpr float kCellLimit = (1 << 21) - 1;
// The cell size comes from the median of at most this many boxes, spread over the list.
constexpr std::size_t kMedianSamples = 1024;
// A cell is this many median boxes across.
constexpr float kCellPerMedian = 3;
// A box that would cover more cells than this (or than a quarter of the box count, if more) is tested
// against every other box instead: one huge volume must not flood the grid.
constexpr std::int64_t kMinOversizeCells = 64;
constexpr std::int64_t kMaxOversizeCells = 4096;
// When every box is a point, the median size says nothing about the scene.
constexpr float kFallbackCellSize = 1;
constexpr int kRadixBits = 11;

// The cell of a point at or above the origin: there truncation is the floor. Clamped, so the
// conversion is defined.
inline glm::ivec3 CellOf(glm::vec3 point, glm::vec3 origin, float inverseCell) {
    const glm::vec3 scaled = glm::min((point - origin) * inverseCell, glm::vec3(kCellLimit));
    return glm::ivec3(scaled);
}

}  // namespace

// The grid starts at the scene's lowest corner, so that things standing on the ground start in the first
// layer of cells instead of straddling a cell boundary.
void UniformGrid::ChooseCells(std::span<const Aabb> boxes) {
    sizes_.clear();
    glm::vec3 low(std::numeric_limits<float>::max());
    const std::size_t stride = std::max<std::size_t>(1, boxes.size() / kMedianSamples);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Aabb& box = boxes[i];
        if (!box.IsValid()) continue;
        low = glm::min(low, box.min);
        if (i % stride == 0) {
            const glm::vec3 size = box.Size();
            sizes_.push_back(std::max({size.x, size.y, size.z}));
        }
    }
    float median = 0;
    if (!sizes_.empty()) {
        const auto middle = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), middle, sizes_.end());
        median = *middle;
    }
    cellSize_ = median > 0 ? kCellPerMedian * median : kFallbackCellSize;
    inverseCell_ = 1 / cellSize_;
    origin_ = sizes_.empty() ? glm::vec3(0) : low;
}

void UniformGrid::Place(std::span<const Aabb> boxes) {
    const std::int64_t oversizeCells =
        std::clamp(static_cast<std::int64_t>(boxes.size() / 4), kMinOversizeCells, kMaxOversizeCells);
    ranges_.resize(boxes.size());
    oversize_.clear();
    entryCount_ = 0;
    glm::ivec3 high(0);
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        Range& range = ranges_[i];
        if (!boxes[i].IsValid()) {
            range.placement = Placement::None;
            continue;
        }
        range.low = CellOf(boxes[i].min, origin_, inverseCell_);
        range.high = CellOf(boxes[i].max, origin_, inverseCell_);
        const glm::i64vec3 span = glm::i64vec3(range.high - range.low) + std::int64_t{1};
        const std::int64_t cells = span.x * span.y * span.z;
        if (cells > oversizeCells) {
            range.placement = Placement::Oversize;
            oversize_.push_back(i);
            continue;
        }
        range.placement = Placement::Grid;
        entryCount_ += static_cast<std::size_t>(cells);
        high = glm::max(high, range.high);
    }
    for (int axis = 0; axis < 3; ++axis) bits_[axis] = std::bit_width(static_cast<std::uint32_t>(high[axis]));
}

void UniformGrid::FillEntries() {
    entries_.resize(entryCount_);
    const std::uint64_t strideY = std::uint64_t{1} << bits_.z;
    const std::uint64_t strideX = std::uint64_t{1} << (bits_.y + bits_.z);
    std::size_t next = 0;
    for (std::uint32_t box = 0; box < ranges_.size(); ++box) {
        const Range& range = ranges_[box];
        if (range.placement != Placement::Grid) continue;
        const glm::u64vec3 low(range.low);
        const std::uint64_t first = low.x * strideX + low.y * strideY + low.z;
        if (range.low == range.high) {
            entries_[next++] = {first, box, 7u};
            continue;
        }
        for (int x = range.low.x; x <= range.high.x; ++x)
            for (int y = range.low.y; y <= range.high.y; ++y)
                for (int z = range.low.z; z <= range.high.z; ++z) {
                    const std::uint32_t atLow =
                        (x == range.low.x ? 1u : 0u) | (y == range.low.y ? 2u : 0u) | (z == range.low.z ? 4u : 0u);
                    const std::uint64_t key = first + static_cast<std::uint64_t>(x - range.low.x) * strideX +
                                              static_cast<std::uint64_t>(y - range.low.y) * strideY +
                                              static_cast<std::uint64_t>(z - range.low.z);
                    entries_[next++] = {key, box, atLow};
                }
    }
}

// Least significant digit first, each pass stable, so every cell keeps its boxes in ascending order.
void UniformGrid::SortEntries() {
    const int keyBits = bits_.x + bits_.y + bits_.z;
    constexpr std::uint32_t kDigits = 1u << kRadixBits;
    spare_.resize(entries_.size());
    for (int shift = 0; shift < keyBits; shift += kRadixBits) {
        counts_.assign(kDigits, 0);
        for (const Entry& entry : entries_) ++counts_[(entry.cell >> shift) & (kDigits - 1)];
        std::uint32_t start = 0;
        for (std::uint32_t& count : counts_) start += std::exchange(count, start);
        for (const Entry& entry : entries_) spare_[counts_[(entry.cell >> shift) & (kDigits - 1)]++] = entry;
        entries_.swap(spare_);
    }
}

void UniformGrid::PairWithinCells(std::span<const Aabb> boxes) {
    for (std::size_t begin = 0, end = 0; begin < entries_.size(); begin = end) {
        const std::uint64_t cell = entries_[begin].cell;
        end = begin + 1;
        while (end < entries_.size() && entries_[end].cell == cell) ++end;
        for (std::size_t e = begin; e < end; ++e)
            for (std::size_t f = e + 1; f < end; ++f) {
                // Two boxes share every cell of their overlap; the pair is kept only in its lowest one,
                // where on each axis one of them starts.
                if ((entries_[e].atLow | entries_[f].atLow) != 7u) continue;
                if (Overlaps(boxes[entries_[e].box], boxes[entries_[f].box]))
                    found_.push_back({entries_[e].box, entries_[f].box});
            }
    }
}

void UniformGrid::PairOversize(std::span<const Aabb> boxes) {
    for (const std::uint32_t big : oversize_)
        for (std::uint32_t other = 0; other < boxes.size(); ++other) {
            const Placement placement = ranges_[other].placement;
            // Two oversize boxes are paired from the lower one only.
            if (other == big || placement == Placement::None || (placement == Placement::Oversize && other < big))
                continue;
            if (Overlaps(boxes[big], boxes[other])) found_.push_back({std::min(big, other), std::max(big, other)});
        }
}

// Two counting sorts, by second and then stably by first: linear in boxes and pairs.
void UniformGrid::Order(std::uint32_t boxCount, std::vector<BoxPair>& pairs) {
    const auto countingSort = [&](const std::vector<BoxPair>& from, std::vector<BoxPair>& to, auto key) {
        counts_.assign(boxCount + 1, 0);
        for (const BoxPair& pair : from) ++counts_[key(pair) + 1];
        for (std::uint32_t i = 1; i <= boxCount; ++i) counts_[i] += counts_[i - 1];
        to.resize(from.size());
        for (const BoxPair& pair : from) to[counts_[key(pair)]++] = pair;
    };
    countingSort(found_, sorted_, [](const BoxPair& pair) { return pair.second; });
    countingSort(sorted_, pairs, [](const BoxPair& pair) { return pair.first; });
}

void UniformGrid::FindPairs(std::span<const Aabb> boxes, std::vector<BoxPair>& pairs) {
    ChooseCells(boxes);
    Place(boxes);
    FillEntries();
    SortEntries();
    found_.clear();
    PairWithinCells(boxes);
    PairOversize(boxes);
    Order(static_cast<std::uint32_t>(boxes.size()), pairs);
}

}  // namespace engine
