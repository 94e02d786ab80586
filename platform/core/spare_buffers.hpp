// Buffers that objects give back as they go, for the next ones to take: objects made and destroyed all the time
// (clones, their components) then cost no allocation once a level has run a while. One thread, as the engine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// Container is a std::vector or std::string; a given buffer is emptied, and one without memory of its own is
// not kept. A buffer made new gets room for at least `room` elements, so that the kept ones seldom need to grow.
// Roomy buffers (more than twice that room) are kept apart for the few that must grow, such as a list of many
// children, and taken new only when no other is kept.
template <class Container>
class SpareBuffers {
public:
    static Container Take(std::size_t room = 0) {
        LargestRoom() = std::max(LargestRoom(), room);
        std::vector<Container>& shelf = Shelf(false).empty() ? Shelf(true) : Shelf(false);
        if (shelf.empty()) {
            Container made;
            made.reserve(room);
            return made;
        }
        Container buffer = std::move(shelf.back());
        shelf.pop_back();
        return buffer;
    }

    // Makes room for size elements in buffer, keeping what it holds: from the smallest kept roomy buffer that is
    // big enough (giving buffer's own back in its place), else from the heap, doubling as a vector does.
    static void Reserve(Container& buffer, std::size_t size) {
        if (buffer.capacity() >= size) return;
        std::vector<Container>& roomy = Shelf(true);
        std::size_t best = roomy.size();
        for (std::size_t i = 0; i < roomy.size(); ++i)
            if (roomy[i].capacity() >= size && (best == roomy.size() || roomy[i].capacity() < roomy[best].capacity()))
                best = i;
        if (best == roomy.size()) {
            buffer.reserve(std::max(size, 2 * buffer.capacity()));
            return;
        }
        Container bigger = std::move(roomy[best]);
        roomy.erase(roomy.begin() + static_cast<std::ptrdiff_t>(best));
        bigger.assign(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.end()));
        std::swap(bigger, buffer);
        Give(std::move(bigger));
    }

    static void Give(Container&& buffer) {
        if (buffer.capacity() <= Container().capacity()) return;
        buffer.clear();
        Shelf(buffer.capacity() > 2 * LargestRoom()).push_back(std::move(buffer));
    }

private:
    // The most room a new buffer was made with: a buffer kept with more than twice that is roomy.
    static std::size_t& LargestRoom() {
        static std::size_t room = 0;
        return room;
    }

    static std::vector<Container>& Shelf(bool roomy) {
        static std::vector<Container> shelves[2];
        return shelves[roomy ? 1 : 0];
    }
};

}  // namespace engine
