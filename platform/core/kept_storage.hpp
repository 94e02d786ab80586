// Storage kept by size for objects made and destroyed all the time (engine objects, tweens): what one gives back
// the next of its size class takes, so that once a level runs they cost no allocation. One thread, as the engine.
#pragma once

#include <cstddef>

namespace engine::kept_storage {

// At least size bytes, aligned as operator new aligns.
void* Take(std::size_t size);
// Storage from Take, with the size it was taken for.
void Give(void* storage, std::size_t size);
// Whether given storage is kept; under the address sanitizer it goes back to the heap.
bool Keeps();

}  // namespace engine::kept_storage
