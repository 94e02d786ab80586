// The broadphase: pairs of overlapping bounding boxes, found through a uniform grid so that the cost
// grows with the number of boxes rather than with its square.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/aabb.hpp"

namespace engine {

struct BoxPair {
    std::uint32_t first = 0;  ///< the lower index
    std::uint32_t second = 0;
    bool operator==(const BoxPair&) const = default;
};

class UniformGrid {
public:
    // Every pair of overlapping boxes (touching counts) by index, ordered by first, then second.
    // A box that is not valid pairs with nothing. The scratch memory is kept for the next call.
    void FindPairs(std::span<const Aabb> boxes, std::vector<BoxPair>& pairs);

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
        std::uint32_t atLow;  ///< bit i: the cell is the box's first along axis i
    };

    void ChooseCells(std::span<const Aabb> boxes);
    void Place(std::span<const Aabb> boxes);
    void FillEntries();
    void SortEntries();
    void PairWithinCells(std::span<const Aabb> boxes);
    void PairOversize(std::span<const Aabb> boxes);
    void Order(std::uint32_t boxCount, std::vector<BoxPair>& pairs);

    float cellSize_ = 1;
    float inverseCell_ = 1;
    glm::vec3 origin_{0};  ///< the corner of cell 0
    glm::ivec3 bits_{0};   ///< key bits for each axis
    std::size_t entryCount_ = 0;
    std::vector<float> sizes_;
    std::vector<Range> ranges_;
    std::vector<std::uint32_t> oversize_;
    std::vector<Entry> entries_;
    std::vector<Entry> spare_;
    std::vector<std::uint32_t> counts_;
    std::vector<BoxPair> found_;
    std::vector<BoxPair> sorted_;
};

}  // namespace engine
