// For tests: a fresh memory store is the game's settings store while this lives; a fresh one is put back after.
// Declare it before the World, so the store is there when the scene's DataManager reads it.
#pragma once

#include <memory>

#include "platform/store/memory_store.hpp"
#include "platform/store/storage.hpp"

class MemoryStoreScope {
public:
    MemoryStoreScope() {
        auto store = std::make_unique<engine::MemoryStore>();
        store_ = store.get();
        engine::Storage::SetStore(std::move(store));
    }
    ~MemoryStoreScope() { engine::Storage::SetStore(nullptr); }
    MemoryStoreScope(const MemoryStoreScope&) = delete;
    MemoryStoreScope& operator=(const MemoryStoreScope&) = delete;

    engine::MemoryStore* operator->() const { return store_; }

private:
    engine::MemoryStore* store_ = nullptr;
};
