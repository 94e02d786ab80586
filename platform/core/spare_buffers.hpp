// Buffers that objects give back as they go, for the next ones to take: objects made and destroyed all the time
// (clones, their components) then cost no allocation once a level has run a while. One thread, as the engine.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// Container is a std::vector or std::string. Given buffers are emptied and kept by their room, in classes of
// powers of two; one without memory of its own is not kept. Owner, where given, keeps its buffers apart from other
// users of the same container (a long index list from short lists of the same type).
template <class Container, class Owner = void>
class SpareBuffers {
public:
    // A buffer with room for at least `room` elements: the least roomy kept one that has it, else a new one.
    static Container Take(std::size_t room) {
        // Of room's own class only some may have it; every one of the classes above does.
        const std::size_t own = ClassOf(std::max<std::size_t>(room, 1));
        std::vector<Container>& mixed = Shelf(own);
        for (std::size_t i = mixed.size(); i-- > 0;) {
            if (mixed[i].capacity() < room) continue;
            std::swap(mixed[i], mixed.back());
            return Pop(own);
        }
        for (std::size_t c = own + 1; c < kClasses; ++c)
            if (!Shelf(c).empty()) return Pop(c);
        Container made;
        made.reserve(room);
        return made;
    }

    // The roomiest kept buffer, or a new empty one: for a list that grows with the world, such as its objects.
    static Container TakeRoomiest() {
        for (std::size_t c = kClasses; c-- > 0;)
            if (!Shelf(c).empty()) return Pop(c);
        return Container();
    }

    // Room for size elements in buffer, keeping what it holds: a kept buffer that has it takes its place (and
    // buffer's own is kept), else it grows from the heap, doubling as a vector does.
    static void Reserve(Container& buffer, std::size_t size) {
        if (buffer.capacity() >= size) return;
        Container roomier = Take(std::max(size, 2 * buffer.capacity()));
        roomier.assign(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.end()));
        std::swap(roomier, buffer);
        Give(std::move(roomier));
    }

    // Out of line: objects give their buffers back from many places, none of them hot.
    [[gnu::noinline]] static void Give(Container&& buffer) {
        if (buffer.capacity() <= Container().capacity()) return;
        buffer.clear();
        Shelf(ClassOf(buffer.capacity())).push_back(std::move(buffer));
    }

private:
    static constexpr std::size_t kClasses = 48;  ///< class c holds rooms from 2^c up to 2^(c+1) - 1

    static std::size_t ClassOf(std::size_t room) { return std::min<std::size_t>(std::bit_width(room) - 1, kClasses - 1); }

    static Container Pop(std::size_t c) {
        Container buffer = std::move(Shelf(c).back());
        Shelf(c).pop_back();
        return buffer;
    }

    // Never destroyed: objects destroyed at exit, after it would be, still give their buffers back.
    static std::vector<Container>& Shelf(std::size_t c) {
        static auto* shelves = new std::array<std::vector<Container>, kClasses>();
        return (*shelves)[c];
    }
};

}  // namespace engine
