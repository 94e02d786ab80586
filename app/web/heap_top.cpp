// What the page's memory bench reads (bench/web/heap.mjs): the top of the program's heap, the highest address it has
// taken for its data and what it has allocated, however large a memory the page was linked with.
#include <emscripten/emscripten.h>
#include <unistd.h>

#include <cstdint>

extern "C" EMSCRIPTEN_KEEPALIVE std::uintptr_t hueward_heap_top() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }
