/*
 * Gives each object a registry slot and generation when it is made and takes them back when it is
 * destroyed. Freed slots are used again before the table grows, and the generation tells a slot's
 * successive objects apart.
 */
#include "platform/core/object.hpp"

#include <vector>

#include "platform/core/kept_storage.hpp"

namespace engine {
namespace {

using registry::Slot;

struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void* Object::operator new(std::size_t size) { return kept_storage::Take(size); }

void Object::operator delete(void* storage, std::size_t size) { kept_storage::Give(storage, size); }

Object::Object() {
    Registry& r = TheRegistry();
    if (r.free.empty()) {
        slot_ = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
        // Growing may move the vector's storage, so the pointer and count that Lookup reads are
        // published again after each growth.
        registry::detail::slots = r.slots.data();
        registry::detail::slotCount = static_cast<std::uint32_t>(r.slots.size());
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
    // On wrapping round, 0 is skipped because Ref uses it for an empty handle.
    if (++s.generation == 0) s.generation = 1;
    r.free.push_back(slot_);
    --r.live;
}

namespace registry {

std::uint32_t LiveCount() { return TheRegistry().live; }

}  // namespace registry
}  // namespace engine
