// Buffers that objects give back as they go, for the next ones to take: objects made and destroyed all the time
// (clones, their components) then cost no allocation once a level has run a while. One thread, as the engine.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Container is a std::vector or std::string; a given buffer is emptied, and one without memory of its own is
// not kept. A buffer made new gets room for at least `room` elements, so that the kept ones seldom need to grow.
template <class Container>
class SpareBuffers {
public:
    static Container Take(std::size_t room = 0) {
        std::vector<Container>& shelf = Shelf();
        if (shelf.empty()) {
            Container made;
            made.reserve(room);
            return made;
        }
        Container buffer = std::move(shelf.back());
        shelf.pop_back();
        return buffer;
    }

    static void Give(Container&& buffer) {
        if (buffer.capacity() <= Container().capacity()) return;
        buffer.clear();
        Shelf().push_back(std::move(buffer));
    }

private:
    // Never destroyed: objects destroyed at exit, after it would be, still give their buffers back.
    static std::vector<Container>& Shelf() {
        static auto* shelf = new std::vector<Container>();
        return *shelf;
    }
};

}  // namespace engine
