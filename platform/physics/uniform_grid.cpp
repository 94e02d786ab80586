#include "platform/physics/uniform_grid.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <utility>

#include "platform/core/spare_buffers.hpp"

namespace engine {

UniformGrid::UniformGrid()
    : valid_(SpareBuffers<std::vector<std::uint32_t>, UniformGrid>::TakeRoomiest()),
      flagged_(SpareBuffers<std::vector<std::uint32_t>, UniformGrid>::TakeRoomiest()),
      found_(SpareBuffers<std::vector<BoxPair>, UniformGrid>::TakeRoomiest()) {}

UniformGrid::~UniformGrid() {
    SpareBuffers<std::vector<std::uint32_t>, UniformGrid>::Give(std::move(valid_));
    SpareBuffers<std::vector<std::uint32_t>, UniformGrid>::Give(std::move(flagged_));
    SpareBuffers<std::vector<BoxPair>, UniformGrid>::Give(std::move(found_));
}

namespace {

// Cell coordinates are clamped here; boxes beyond share the border cells and are told apart by their bounds.
constexpr float kCellLimit = (1 << 21) - 1;
// The cell size comes from the median of at most this many boxes, spread over the list.
constexpr std::size_t kMedianSamples = 1024;
// A cell is this many median boxes across.
constexpr float kCellPerMedian = 5;
// A box that would cover more cells than this (or than a quarter of the box count, if more) is tested
// against every other box instead: one huge volume must not flood the grid.
constexpr std::int64_t kMinOversizeCells = 64;
constexpr std::int64_t kMaxOversizeCells = 4096;
// When every box is a point, the median size says nothing about the scene.
constexpr float kFallbackCellSize = 1;
// Up to this many box tests, the pairs are found without the grid.
constexpr std::size_t kDirectPairLimit = 8192;
constexpr int kMinRadixBits = 8;
constexpr int kMaxRadixBits = 16;
// From this many boxes in a cell, grouping them spares more tests than it costs.
constexpr std::size_t kGroupedCell = 64;
// With this many boxes or more to each trigger, the triggers alone are put in cells.
constexpr std::size_t kFewTriggers = 16;
// Pairs found around triggers go to the sink by batches of about this many.
constexpr std::size_t kBatch = 256;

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
    high_ = high;
    clamped_ = glm::any(glm::greaterThanEqual(high, glm::ivec3(static_cast<int>(kCellLimit))));
    for (int axis = 0; axis < 3; ++axis) bits_[axis] = std::bit_width(static_cast<std::uint32_t>(high[axis]));
}

std::uint64_t UniformGrid::KeyOf(glm::ivec3 cell) const {
    const glm::u64vec3 c(cell);
    return (c.x << (bits_.y + bits_.z)) | (c.y << bits_.z) | c.z;
}

void UniformGrid::FillEntries(std::span<const std::uint8_t> triggers) {
    entries_.resize(entryCount_);
    const std::uint64_t strideY = std::uint64_t{1} << bits_.z;
    const std::uint64_t strideX = std::uint64_t{1} << (bits_.y + bits_.z);
    std::size_t next = 0;
    for (std::uint32_t box = 0; box < ranges_.size(); ++box) {
        const Range& range = ranges_[box];
        if (range.placement != Placement::Grid) continue;
        const std::uint32_t trigger = triggers.empty() || triggers[box] ? kTriggerFlag : 0u;
        const glm::u64vec3 low(range.low);
        const std::uint64_t first = low.x * strideX + low.y * strideY + low.z;
        if (range.low == range.high) {
            entries_[next++] = {first, box, kAtLow | trigger};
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
                    entries_[next++] = {key, box, atLow | trigger};
                }
    }
}

// Least significant digit first, each pass stable, so every cell keeps its boxes in ascending order.
// The digits are as wide as the entries are many (within limits), and the passes as few as the key allows:
// a small scene sorts in one short pass, a large one without a pass per 11 bits.
void UniformGrid::SortEntries() {
    const int keyBits = bits_.x + bits_.y + bits_.z;
    if (keyBits == 0) return;
    const int widest = std::clamp(static_cast<int>(std::bit_width(entries_.size())), kMinRadixBits, kMaxRadixBits);
    const int passes = (keyBits + widest - 1) / widest;
    const int digitBits = (keyBits + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << digitBits) - 1;
    spare_.resize(entries_.size());
    for (int shift = 0; shift < keyBits; shift += digitBits) {
        counts_.assign(std::size_t{1} << digitBits, 0);
        for (const Entry& entry : entries_) ++counts_[(entry.cell >> shift) & mask];
        std::uint32_t start = 0;
        for (std::uint32_t& count : counts_) start += std::exchange(count, start);
        for (const Entry& entry : entries_) spare_[counts_[(entry.cell >> shift) & mask]++] = entry;
        entries_.swap(spare_);
    }
}

// A pair is looked at only where one of its boxes is a trigger: a crowd of solid boxes costs nothing among
// itself. Two boxes share every cell of their overlap; the pair is kept only in its lowest one, where on each axis
// one of them starts. In a crowded cell, the boxes are grouped by the axes they start on and by being a trigger (their
// entries' flags), and each box is tried only against the later boxes of groups it can keep a pair with: no test is
// spent on a pair that another cell keeps, however many cells two large boxes share, and the cell's pairs come out
// ordered by first, in long runs that the ordering takes at once. In a cell of a few boxes, each trigger tries the
// others, which costs less than the grouping.
void UniformGrid::PairWithinCells(std::span<const Aabb> boxes) {
    for (std::size_t begin = 0, end = 0; begin < entries_.size(); begin = end) {
        const std::uint64_t cell = entries_[begin].cell;
        std::size_t triggers = 0;
        for (end = begin; end < entries_.size() && entries_[end].cell == cell; ++end)
            if (entries_[end].flags & kTriggerFlag) ++triggers;
        if (triggers == 0) continue;
        const std::span<const Entry> entries(entries_.data() + begin, end - begin);
        if (entries.size() < kGroupedCell) {
            PairSmallCell(entries, triggers, boxes);
        } else {
            GroupCell(entries, boxes);
            PairCell(entries);
        }
        Hand();
    }
}

// Each trigger against the solid boxes before it (if the cell has any) and every box after it. The tests take no
// branch: a pair is written where the next one would go and kept by moving on past it.
void UniformGrid::PairSmallCell(std::span<const Entry> cell, std::size_t triggers, std::span<const Aabb> boxes) {
    cellBoxes_.resize(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) cellBoxes_[i] = boxes[cell[i].box];
    const Aabb* const cellBoxes = cellBoxes_.data();
    for (std::size_t e = 0; e < cell.size(); ++e) {
        const std::uint32_t flags = cell[e].flags;
        if ((flags & kTriggerFlag) == 0) continue;
        const AabbProbe box(cellBoxes[e]);
        const std::uint32_t self = cell[e].box;
        BoxPair* next = Room(cell.size());
        BoxPair* const start = next;
        const auto tryPair = [&](std::size_t f, bool wanted) {
            *next = {std::min(self, cell[f].box), std::max(self, cell[f].box)};
            const bool overlaps = box.Meets(cellBoxes[f]);
            next += static_cast<std::ptrdiff_t>(wanted & (((flags | cell[f].flags) & kAtLow) == kAtLow) & overlaps);
        };
        if (triggers < cell.size())
            for (std::size_t f = 0; f < e; ++f) tryPair(f, (cell[f].flags & kTriggerFlag) == 0);
        for (std::size_t f = e + 1; f < cell.size(); ++f) tryPair(f, true);
        foundCount_ += static_cast<std::size_t>(next - start);
    }
}

// The cell's boxes and their indices side by side, group after group, each group in box order; read once each
// rather than once a test.
void UniformGrid::GroupCell(std::span<const Entry> cell, std::span<const Aabb> boxes) {
    std::array<std::uint32_t, kGroups + 1> starts{};
    for (const Entry& entry : cell) ++starts[entry.flags + 1];
    for (std::uint32_t g = 1; g <= kGroups; ++g) starts[g] += starts[g - 1];
    groupStarts_ = starts;
    cellBoxes_.resize(cell.size());
    cellIds_.resize(cell.size());
    for (const Entry& entry : cell) {
        const std::uint32_t at = starts[entry.flags]++;
        cellBoxes_[at] = boxes[entry.box];
        cellIds_[at] = entry.box;
    }
}

namespace {

// By group: the groups it can keep a pair with, one bit each. A pair is kept where each axis starts one of its boxes,
// and only with a trigger in it.
constexpr std::array<std::uint32_t, 16> PartnerGroups() {
    std::array<std::uint32_t, 16> partners{};
    for (std::uint32_t g = 0; g < 16; ++g)
        for (std::uint32_t h = 0; h < 16; ++h)
            if (((g | h) & 7u) == 7u && ((g | h) & 8u) != 0) partners[g] |= 1u << h;
    return partners;
}
constexpr std::array<std::uint32_t, 16> kPartnerGroups = PartnerGroups();

}  // namespace

// Box by box in index order, each against the later boxes of its partner groups, so that the cell's pairs come out
// ordered by first. Each group's place past the box only moves on. The overlap test takes no branch: a pair is
// written where the next one would go and kept by moving on past it.
void UniformGrid::PairCell(std::span<const Entry> cell) {
    static_assert(kGroups == kPartnerGroups.size() && kAtLow == 7 && kTriggerFlag == 8);
    const Aabb* const cellBoxes = cellBoxes_.data();
    const std::uint32_t* const ids = cellIds_.data();
    std::array<std::uint32_t, kGroups + 1> later = groupStarts_;  // by group: its first box past the one paired
    std::array<std::uint32_t, kGroups + 1> boxAt = groupStarts_;  // by group: where its next box in index order lies
    for (const Entry& entry : cell) {
        const std::uint32_t self = entry.box;
        const AabbProbe box(cellBoxes[boxAt[entry.flags]++]);
        for (std::uint32_t partners = kPartnerGroups[entry.flags]; partners != 0; partners &= partners - 1) {
            const auto h = static_cast<std::uint32_t>(std::countr_zero(partners));
            const std::uint32_t end = groupStarts_[h + 1];
            std::uint32_t from = later[h];
            while (from < end && ids[from] <= self) ++from;
            later[h] = from;
            BoxPair* next = Room(end - from);
            BoxPair* const start = next;
            for (std::uint32_t j = from; j < end; ++j) {
                *next = {self, ids[j]};
                next += static_cast<std::ptrdiff_t>(box.Meets(cellBoxes[j]));
            }
            foundCount_ += static_cast<std::size_t>(next - start);
        }
    }
}

// The buffer only grows, so that a frame like the last allocates nothing.
void UniformGrid::Grow(std::size_t n) { found_.resize(std::max(2 * found_.size(), foundCount_ + n)); }

// The pairs found so far go to the sink, and their room serves the next ones.
void UniformGrid::Hand() {
    sink_->Take(std::span<BoxPair>(found_.data(), foundCount_));
    foundCount_ = 0;
}

void UniformGrid::PairOversize(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers) {
    const auto flagged = [&](std::uint32_t box) { return triggers.empty() || triggers[box] != 0; };
    for (const std::uint32_t big : oversize_) {
        const bool bigIsTrigger = flagged(big);
        for (std::uint32_t other = 0; other < boxes.size(); ++other) {
            const Placement placement = ranges_[other].placement;
            // Two oversize boxes are paired from the lower one only.
            if (other == big || placement == Placement::None || (placement == Placement::Oversize && other < big))
                continue;
            if (!bigIsTrigger && !flagged(other)) continue;
            if (!Overlaps(boxes[big], boxes[other])) continue;
            *Room(1) = {std::min(big, other), std::max(big, other)};
            ++foundCount_;
        }
    }
}

// Few triggers among few boxes: each trigger tried against every box costs less than building the grid, and
// the pairs come out in order.
bool UniformGrid::PairDirectly(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers) {
    valid_.clear();
    flagged_.clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (!boxes[i].IsValid()) continue;
        valid_.push_back(i);
        if (triggers.empty() || triggers[i] != 0) flagged_.push_back(i);
    }
    if (flagged_.size() * valid_.size() > kDirectPairLimit) return false;
    // For each box, the valid and the flagged boxes after it.
    std::size_t laterValid = 0;
    std::size_t laterFlagged = 0;
    for (const std::uint32_t a : valid_) {
        ++laterValid;
        while (laterFlagged < flagged_.size() && flagged_[laterFlagged] <= a) ++laterFlagged;
        const bool isTrigger = triggers.empty() || triggers[a] != 0;
        const std::vector<std::uint32_t>& others = isTrigger ? valid_ : flagged_;
        const AabbProbe box(boxes[a]);
        for (std::size_t k = isTrigger ? laterValid : laterFlagged; k < others.size(); ++k)
            if (box.Meets(boxes[others[k]])) {
                *Room(1) = {a, others[k]};
                ++foundCount_;
            }
    }
    return true;
}

// Few triggers among many boxes: only the triggers are put in cells, laid out over the box of cells that holds them
// all, and each box looks for them in the cells it spans there, so that a crowd of solid boxes costs a few look-ups
// each rather than a place among the sorted cells. A pair is kept where the grid keeps it, in the lowest cell its
// boxes share, found from its solid box, or from the earlier of two triggers; a trigger too large for the cells meets
// every box as the grid's oversize boxes do.
bool UniformGrid::PairAroundTriggers(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers) {
    const std::int64_t oversizeCells =
        std::clamp(static_cast<std::int64_t>(boxes.size() / 4), kMinOversizeCells, kMaxOversizeCells);
    const auto rangeOf = [&](const Aabb& box, Range& range) {
        range.low = CellOf(box.min, origin_, inverseCell_);
        range.high = CellOf(box.max, origin_, inverseCell_);
        const glm::i64vec3 span = glm::i64vec3(range.high - range.low) + std::int64_t{1};
        range.placement = span.x * span.y * span.z > oversizeCells ? Placement::Oversize : Placement::Grid;
        return range.placement == Placement::Grid;
    };
    triggerRanges_.resize(flagged_.size());
    oversize_.clear();
    glm::ivec3 low(std::numeric_limits<int>::max());
    glm::ivec3 high(std::numeric_limits<int>::min());
    for (std::size_t i = 0; i < flagged_.size(); ++i) {
        Range& range = triggerRanges_[i];
        if (!rangeOf(boxes[flagged_[i]], range)) {
            oversize_.push_back(flagged_[i]);
            continue;
        }
        low = glm::min(low, range.low);
        high = glm::max(high, range.high);
    }
    // Laid out, the box of cells costs no more than a pass over the boxes.
    const glm::i64vec3 size = glm::max(glm::i64vec3(high - low) + std::int64_t{1}, glm::i64vec3(0));
    if (size.x * size.y * size.z > static_cast<std::int64_t>(valid_.size())) return false;
    const auto placeOf = [&](int x, int y, int z) {
        return static_cast<std::size_t>((static_cast<std::int64_t>(z - low.z) * size.y + (y - low.y)) * size.x +
                                        (x - low.x));
    };
    const auto eachCell = [](const Range& range, glm::ivec3 from, glm::ivec3 to, auto visit) {
        for (int z = from.z; z <= to.z; ++z)
            for (int y = from.y; y <= to.y; ++y)
                for (int x = from.x; x <= to.x; ++x)
                    visit(x, y, z,
                          (x == range.low.x ? 1u : 0u) | (y == range.low.y ? 2u : 0u) | (z == range.low.z ? 4u : 0u));
    };
    // The entries, counted by cell and placed in their cells' order, each cell's in the triggers' order.
    triggerStarts_.assign(static_cast<std::size_t>(size.x * size.y * size.z) + 1, 0);
    for (const Range& range : triggerRanges_)
        if (range.placement == Placement::Grid)
            eachCell(range, range.low, range.high,
                     [&](int x, int y, int z, std::uint32_t) { ++triggerStarts_[placeOf(x, y, z) + 1]; });
    for (std::size_t c = 1; c < triggerStarts_.size(); ++c) triggerStarts_[c] += triggerStarts_[c - 1];
    triggerEntries_.resize(triggerStarts_.back());
    for (std::size_t i = 0; i < flagged_.size(); ++i)
        if (const Range& range = triggerRanges_[i]; range.placement == Placement::Grid)
            eachCell(range, range.low, range.high, [&](int x, int y, int z, std::uint32_t atLow) {
                triggerEntries_[triggerStarts_[placeOf(x, y, z)]++] = {0, flagged_[i], atLow};
            });
    // Placing moved each start to its cell's end, which is the next cell's start.
    for (std::size_t c = triggerStarts_.size() - 1; c > 0; --c) triggerStarts_[c] = triggerStarts_[c - 1];
    triggerStarts_[0] = 0;

    const auto keep = [&](std::uint32_t a, std::uint32_t b) {
        *Room(1) = {std::min(a, b), std::max(a, b)};
        ++foundCount_;
    };
    const auto oversized = [&](std::uint32_t box) {
        return std::binary_search(oversize_.begin(), oversize_.end(), box);
    };
    for (const std::uint32_t b : valid_) {
        const bool isTrigger = triggers[b] != 0;
        Range range;
        const bool fits = rangeOf(boxes[b], range);
        if (isTrigger && !fits) continue;
        const glm::ivec3 from = glm::max(range.low, low);
        const glm::ivec3 to = glm::min(range.high, high);
        if (from.x > to.x || from.y > to.y || from.z > to.z) continue;
        const AabbProbe probe(boxes[b]);
        if (!fits) {
            for (const std::uint32_t t : flagged_)
                if (!oversized(t) && probe.Meets(boxes[t])) keep(b, t);
            continue;
        }
        eachCell(range, from, to, [&](int x, int y, int z, std::uint32_t atLow) {
            const std::size_t place = placeOf(x, y, z);
            for (std::uint32_t e = triggerStarts_[place]; e < triggerStarts_[place + 1]; ++e) {
                const Entry& entry = triggerEntries_[e];
                if (entry.box == b || (isTrigger && entry.box < b) || ((atLow | entry.flags) & kAtLow) != kAtLow)
                    continue;
                if (probe.Meets(boxes[entry.box])) keep(b, entry.box);
            }
        });
        if (foundCount_ >= kBatch) Hand();
    }
    // The oversize triggers against every box, two of them once.
    for (const std::uint32_t big : oversize_) {
        const AabbProbe probe(boxes[big]);
        for (const std::uint32_t other : valid_)
            if (other != big && !(other < big && triggers[other] && oversized(other)) && probe.Meets(boxes[other]))
                keep(big, other);
        Hand();
    }
    return true;
}

// The pairs go to the sink cell by cell, so that they are handed over while in cache and no list of them is kept.
void UniformGrid::FindPairs(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers, PairSink& sink) {
    sink_ = &sink;
    ChooseCells(boxes);
    foundCount_ = 0;
    walkable_ = !PairDirectly(boxes, triggers);
    cellsMade_ = false;
    const bool fewTriggers = walkable_ && !triggers.empty() && flagged_.size() * kFewTriggers <= valid_.size();
    if (walkable_ && !(fewTriggers && PairAroundTriggers(boxes, triggers))) {
        Place(boxes);
        FillEntries(triggers);
        SortEntries();
        PairWithinCells(boxes);
        PairOversize(boxes, triggers);
        cellsMade_ = true;
    }
    Hand();
    sink_ = nullptr;
}

void UniformGrid::FindPairs(std::span<const Aabb> boxes, std::vector<BoxPair>& pairs,
                            std::span<const std::uint8_t> triggers) {
    struct Orderer final : PairSink {
        explicit Orderer(PairOrder& order) : order(order) {}
        void Take(std::span<BoxPair> found) override { order.Add(found); }
        PairOrder& order;
    };
    if (!order_) order_.emplace();
    Orderer orderer(*order_);
    order_->Clear(static_cast<std::uint32_t>(boxes.size()));
    FindPairs(boxes, triggers, orderer);
    pairs.clear();
    order_->ForEach([&](std::uint32_t first, std::uint32_t second) { pairs.push_back({first, second}); });
}

// A walk cell by cell (in cell units, where one unit of distance along the ray crosses inverseCell_ units),
// clipped to the cells that hold boxes.
UniformGrid::RayWalk UniformGrid::Walk(glm::vec3 origin, glm::vec3 direction, std::span<const Aabb> boxes) {
    if (walkable_ && !cellsMade_) {
        Place(boxes);
        FillEntries({});
        SortEntries();
        cellsMade_ = true;
    }
    RayWalk walk(*this);
    walk.exact_ = walkable_ && !clamped_;
    if (entries_.empty()) return walk;
    const glm::vec3 from = (origin - origin_) * inverseCell_;
    const glm::vec3 along = direction * inverseCell_;
    const glm::vec3 top = glm::vec3(high_ + 1);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float enter = 0;
    float exit = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) {
            if (from[axis] < 0 || from[axis] > top[axis]) return walk;
            continue;
        }
        float t0 = -from[axis] / along[axis];
        float t1 = (top[axis] - from[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
    }
    if (!(enter <= exit)) return walk;
    const glm::vec3 start = from + along * enter;
    walk.cell_ = glm::clamp(glm::ivec3(glm::floor(start)), glm::ivec3(0), high_);
    for (int axis = 0; axis < 3; ++axis) {
        const float a = along[axis];
        walk.step_[axis] = a > 0 ? 1 : a < 0 ? -1 : 0;
        walk.delta_[axis] = a != 0 ? 1 / std::abs(a) : kInfinity;
        const float boundary = static_cast<float>(walk.cell_[axis] + (a > 0 ? 1 : 0));
        walk.next_[axis] = a != 0 ? (boundary - from[axis]) / a : kInfinity;
    }
    walk.enter_ = enter;
    walk.exit_ = exit;
    walk.inside_ = true;
    return walk;
}

bool UniformGrid::RayWalk::Next(std::vector<std::uint32_t>& boxes, float& enter) {
    const std::vector<Entry>& entries = grid_->entries_;
    while (inside_) {
        const std::uint64_t key = grid_->KeyOf(cell_);
        enter = enter_;
        int axis = 0;
        if (next_[1] < next_[axis]) axis = 1;
        if (next_[2] < next_[axis]) axis = 2;
        enter_ = next_[axis];
        cell_[axis] += step_[axis];
        next_[axis] += delta_[axis];
        inside_ = cell_[axis] >= 0 && cell_[axis] <= grid_->high_[axis] && enter_ <= exit_;

        auto first = std::lower_bound(entries.begin(), entries.end(), key,
                                      [](const Entry& entry, std::uint64_t cell) { return entry.cell < cell; });
        if (first == entries.end() || first->cell != key) continue;
        boxes.clear();
        for (; first != entries.end() && first->cell == key; ++first) boxes.push_back(first->box);
        return true;
    }
    return false;
}

}  // namespace engine
