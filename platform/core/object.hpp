// Identity of engine objects and the handles that read as empty once their target is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

// Every GameObject and Component is an Object: it owns one slot of the process-wide registry
// for as long as it lives. Handles name a slot and the generation they saw; a destroyed
// object bumps its slot's generation, so every handle to it reads as empty from then on.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    // The storage of destroyed objects is kept, by size, for the next ones made: clones made and destroyed
    // all the time then cost no allocation once a level runs.
    static void* operator new(std::size_t size);
    static void operator delete(void* storage, std::size_t size);

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace registry {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

namespace detail {
// The slots as handles read them, kept up to date as the registry grows: every handle's read is inline.
inline const Slot* slots = nullptr;
inline std::uint32_t slotCount = 0;
}  // namespace detail

// The live object in a slot, or nullptr when the generation no longer matches.
inline Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= detail::slotCount) return nullptr;
    const Slot& s = detail::slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
std::uint32_t LiveCount();
// Slots made so far, in use or free: every object's slot is below it.
inline std::uint32_t SlotCount() { return detail::slotCount; }
}  // namespace registry

// A handle to a GameObject or Component that never dangles: empty once the target is destroyed
// (destruction takes effect at the end of the frame in which it was asked for).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) Set(*target);
    }
    Ref(T& target) { Set(target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The pointer is only read while the slot still holds the object the handle was made from.
    T* get() const { return generation_ != 0 && registry::Lookup(slot_, generation_) ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() { generation_ = 0; }

private:
    void Set(T& target) {
        const Object& object = target;
        slot_ = object.slot();
        generation_ = object.generation();
        pointer_ = &target;
    }
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live object
    T* pointer_ = nullptr;
};

}  // namespace engine
