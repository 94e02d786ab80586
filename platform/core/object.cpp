#include "platform/core/object.hpp"

#include <new>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Kept storage, one list a size class of kGrain bytes up to kLargestKept; larger objects use the heap each time.
// Under the address sanitizer storage goes back to the heap, so that a use after destruction is still caught.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestKept = 2048;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepStorage = false;
#else
constexpr bool kKeepStorage = true;
#endif

struct KeptBlock {
    KeptBlock* next;
};

KeptBlock*& KeptList(std::size_t sizeClass) {
    static KeptBlock* lists[kLargestKept / kGrain + 1] = {};
    return lists[sizeClass];
}

std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Object::operator new(std::size_t size) {
    const std::size_t sizeClass = SizeClass(size);
    if (!kKeepStorage || size > kLargestKept) return ::operator new(size);
    KeptBlock*& list = KeptList(sizeClass);
    if (KeptBlock* block = list) {
        list = block->next;
        return block;
    }
    return ::operator new(sizeClass * kGrain);
}

void Object::operator delete(void* storage, std::size_t size) {
    if (!kKeepStorage || size > kLargestKept) return ::operator delete(storage, size);
    KeptBlock*& list = KeptList(SizeClass(size));
    list = ::new (storage) KeptBlock{list};
}

Object::Object() {
    Registry& r = TheRegistry();
    if (r.free.empty()) {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
    } else {
        slot_ = r.free.back();
        r.free.pop_back();
    }
    Slot& s = r.slots[slot_];
    s.object = this;
    generation_ = s.generation;
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& s = r.slots[slot_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(slot_);
    --r.live;
}

namespace registry {

Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
    const Registry& r = TheRegistry();
    if (slot >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

std::uint32_t LiveCount() { return TheRegistry().live; }

}  // namespace registry
}  // namespace engine
