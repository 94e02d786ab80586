#include "platform/store/memory_store.hpp"

namespace engine {

bool MemoryStore::Save() {
    ++saveCount;
    saved = values;
    return true;
}

}  // namespace engine
