// Walkers that go on along a spline path by distance every frame, their frames found in one pass over all of them
// before the frame's Update, in which no walker's sums wait on another's. Each walker says at the end of its Update
// where it stands and how fast it goes; the pass finds the frame it will stand at next; its next Update takes that
// frame when it comes to the same distance on the same path from the same span, and finds the frame itself
// otherwise. So the pass changes nothing but the time the frames take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/path/spline_path.hpp"

namespace engine {

class PathWalkers : public Subsystem {
public:
    using Walker = std::uint32_t;
    static constexpr Walker kNoWalker = ~0u;

    // Its list takes the buffers of the last world's walkers, and gives them back.
    explicit PathWalkers(World& world);
    ~PathWalkers() override;

    Walker Join();
    void Leave(Walker walker);
    // After the walker's Update: where it stands on the path (and the span it was found in), and how far it goes in a
    // second.
    void Walked(Walker walker, const SplinePath& path, float distance, float speed, std::size_t span);
    // In the walker's Update: the frame the pass found for it, when it stands at this distance on this path and
    // comes from this span, which becomes the span the frame was found in; else nullptr.
    const PathSample* Take(Walker walker, const SplinePath& path, float distance, std::size_t& span) const;

    // The pass, before the components' Update.
    void OnUpdate() override;

private:
    struct Entry {
        const SplinePath* path = nullptr;
        float distance = 0;
        float speed = 0;
        std::size_t span = 0;
        std::uint64_t walked = 0;  // the frame of its last Walked
        // What the pass found, in the frame after that.
        float reached = 0;
        std::size_t spanFound = 0;
        std::uint64_t found = 0;  // the frame the pass found it in
        PathSample sample;
    };
    World& world_;
    std::vector<Entry> entries_;
    std::vector<Walker> free_;
};

}  // namespace engine
