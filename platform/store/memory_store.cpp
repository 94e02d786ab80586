/*
 * Saving copies the live values into a second map, so a refused save leaves the last saved ones as
 * they were.
 */
#include "platform/store/memory_store.hpp"

#include "platform/core/log.hpp"

namespace engine {

bool MemoryStore::Save() {
    if (failSaves || access != StoreAccess::ReadWrite) {
        Log::Error("settings: cannot save the memory store: ", failSaves ? "told to fail" : "it saves nothing");
        return false;
    }
    ++saveCount;
    saved = values;
    return true;
}

}  // namespace engine
