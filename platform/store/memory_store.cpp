/*
 * Counts each successful save and snapshots the values; a save told to fail changes neither.
 */
#include "platform/store/memory_store.hpp"

#include "platform/core/log.hpp"

namespace engine {

bool MemoryStore::Save() {
    if (failSaves) {
        Log::Error("settings: cannot save the memory store: told to fail");
        return false;
    }
    ++saveCount;
    saved = values;
    return true;
}

}  // namespace engine
