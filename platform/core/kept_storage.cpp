#include "platform/core/kept_storage.hpp"

#include <new>

namespace engine::kept_storage {
namespace {

// One list a size class of kGrain bytes up to kLargestKept; larger storage goes to the heap each time. Under the
// address sanitizer all of it does, so that a use after destruction is still caught.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargestKept = 2048;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#elif defined(__has_feature)
constexpr bool kKeep = !__has_feature(address_sanitizer);  // clang's way of saying it
#else
constexpr bool kKeep = true;
#endif

struct KeptBlock {
    KeptBlock* next;
};

KeptBlock*& List(std::size_t sizeClass) {
    static KeptBlock* lists[kLargestKept / kGrain + 1] = {};
    return lists[sizeClass];
}

std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Take(std::size_t size) {
    if (!kKeep || size > kLargestKept) return ::operator new(size);
    const std::size_t sizeClass = SizeClass(size);
    KeptBlock*& list = List(sizeClass);
    if (KeptBlock* block = list) {
        list = block->next;
        return block;
    }
    return ::operator new(sizeClass * kGrain);
}

void Give(void* storage, std::size_t size) {
    if (!kKeep || size > kLargestKept) return ::operator delete(storage);
    KeptBlock*& list = List(SizeClass(size));
    list = ::new (storage) KeptBlock{list};
}

bool Keeps() { return kKeep; }

}  // namespace engine::kept_storage
