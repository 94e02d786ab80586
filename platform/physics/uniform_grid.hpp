// The broadphase: pairs of overlapping bounding boxes, found through a uniform grid so that the cost
// grows with the number of boxes rather than with its square.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/aabb.hpp"
#include "platform/physics/box_pair.hpp"
#include "platform/physics/pair_order.hpp"

namespace engine {

// Where the pairs found go, a batch at a time while the batch's boxes are still in cache.
class PairSink {
public:
    // The batch is the sink's to change; it is gone once this returns.
    virtual void Take(std::span<BoxPair> pairs) = 0;

protected:
    ~PairSink() = default;
};

class UniformGrid {
public:
    // The direct pairing's lists and the pairs found take the buffers of the last world's grid, and give them back.
    UniformGrid();
    ~UniformGrid();
    UniformGrid(const UniformGrid&) = delete;
    UniformGrid& operator=(const UniformGrid&) = delete;

    // Every pair of overlapping boxes (touching counts) by index, ordered by first, then second.
    // A box that is not valid pairs with nothing. Given triggers (one flag per box), only pairs with at
    // least one flagged box are wanted: two unflagged boxes are never even compared. The scratch memory
    // is kept for the next call.
    void FindPairs(std::span<const Aabb> boxes, std::vector<BoxPair>& pairs,
                   std::span<const std::uint8_t> triggers = {});
    // The same pairs into the sink, in no particular order, for a caller that keeps only some and orders those.
    void FindPairs(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers, PairSink& sink);

    // The boxes of the last call along a ray, nearest cells first, for a ray cast. The oversize boxes
    // come first, then each cell the ray passes through within the grid with the distance at which the
    // ray enters it; a box spanning several cells comes in each. A box the grid could not place exactly
    // (beyond its reach, far from the rest) makes exact() false: then only trying every box is sure.
    class RayWalk {
    public:
        bool exact() const { return exact_; }
        std::span<const std::uint32_t> oversize() const { return grid_->oversize_; }
        // The next cell holding boxes, with the distance where the ray enters it; false past the grid.
        bool Next(std::vector<std::uint32_t>& boxes, float& enter);

    private:
        friend class UniformGrid;
        explicit RayWalk(const UniformGrid& grid) : grid_(&grid) {}
        const UniformGrid* grid_;
        bool exact_ = true;
        bool inside_ = false;
        glm::ivec3 cell_{0};
        glm::ivec3 step_{0};
        glm::vec3 next_{0};   // distance to the next cell boundary on each axis
        glm::vec3 delta_{0};  // distance from one boundary to the next on each axis
        float enter_ = 0;
        float exit_ = 0;
    };
    // The direction is unit length. The boxes are those of the last call, whose cells a pairing around few triggers
    // did not make: the first walk after it makes them.
    RayWalk Walk(glm::vec3 origin, glm::vec3 direction, std::span<const Aabb> boxes);

    // The edge of a cell in the last call: a few times the median box size, so that most boxes
    // lie in one or two cells per axis.
    float cellSize() const { return cellSize_; }

private:
    enum class Placement : std::uint8_t { Grid, Oversize, None };
    struct Range {
        glm::ivec3 low;
        glm::ivec3 high;
        Placement placement;
    };
    // One box in one cell. The cells are sorted by key, so each cell's boxes lie together, in box order.
    struct Entry {
        std::uint64_t cell;
        std::uint32_t box;
        std::uint32_t flags;  ///< bit i < 3: the cell is the box's first along axis i; kTriggerFlag
    };
    static constexpr std::uint32_t kAtLow = 7;
    static constexpr std::uint32_t kTriggerFlag = 8;
    static constexpr std::uint32_t kGroups = 16;  ///< the boxes of a cell by their flags

    bool PairDirectly(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers);
    // False, having paired nothing, when the box of cells that holds the triggers is too large to lay out.
    bool PairAroundTriggers(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers);
    void ChooseCells(std::span<const Aabb> boxes);
    void Place(std::span<const Aabb> boxes);
    void FillEntries(std::span<const std::uint8_t> triggers);
    void SortEntries();
    void PairWithinCells(std::span<const Aabb> boxes);
    void GroupCell(std::span<const Entry> cell, std::span<const Aabb> boxes);
    void PairSmallCell(std::span<const Entry> cell, std::size_t triggers, std::span<const Aabb> boxes);
    void PairCell(std::span<const Entry> cell);
    void PairOversize(std::span<const Aabb> boxes, std::span<const std::uint8_t> triggers);
    std::uint64_t KeyOf(glm::ivec3 cell) const;
    // Space for n more pairs after the ones found; inline, as it is asked for every box of a cell.
    BoxPair* Room(std::size_t n) {
        if (found_.size() < foundCount_ + n) Grow(n);
        return found_.data() + foundCount_;
    }
    void Grow(std::size_t n);
    void Hand();

    float cellSize_ = 1;
    float inverseCell_ = 1;
    glm::vec3 origin_{0};  ///< the corner of cell 0
    glm::ivec3 bits_{0};   ///< key bits for each axis
    glm::ivec3 high_{-1};  ///< the highest cell holding a box on each axis
    bool clamped_ = false; ///< some box reached past the cell limit
    bool walkable_ = false; ///< the last call built the grid
    bool cellsMade_ = false; ///< the last call put every box in its cells
    std::size_t entryCount_ = 0;
    std::vector<float> sizes_;
    std::vector<Range> ranges_;
    std::vector<std::uint32_t> oversize_;
    std::vector<std::uint32_t> valid_;    ///< for the direct pairing: the valid boxes, and those flagged
    std::vector<std::uint32_t> flagged_;
    std::vector<Entry> entries_;
    std::vector<Entry> spare_;
    std::vector<Aabb> cellBoxes_;     ///< one cell's boxes and their indices, by group from groupStarts_
    std::vector<std::uint32_t> cellIds_;
    std::array<std::uint32_t, kGroups + 1> groupStarts_{};
    std::vector<std::uint32_t> counts_;
    // Around few triggers: each trigger in cells, its range; the cells of the box of cells that holds them all, by
    // place in it, each with where its entries start (the next cell's start is where they end); the entries by cell.
    std::vector<Range> triggerRanges_;
    std::vector<std::uint32_t> triggerStarts_;
    std::vector<Entry> triggerEntries_;
    std::vector<BoxPair> found_;  ///< the pairs found and not yet handed to the sink are its first foundCount_
    std::size_t foundCount_ = 0;
    PairSink* sink_ = nullptr;  ///< the call's
    std::optional<PairOrder> order_;  ///< made by the first call that orders, so a grid feeding a sink takes no buffers
};

}  // namespace engine
