// For tests: a fresh memory store installed as a world's settings store, kept within reach to set what the game
// will find and to read what it saved. The world owns the store; declare this after the world.
#pragma once

#include <memory>

#include "platform/core/world.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/storage.hpp"

class WorldMemoryStore {
public:
    explicit WorldMemoryStore(engine::World& world) {
        auto store = std::make_unique<engine::MemoryStore>();
        store_ = store.get();
        engine::Storage::SetStore(world, std::move(store));
    }
    WorldMemoryStore(const WorldMemoryStore&) = delete;
    WorldMemoryStore& operator=(const WorldMemoryStore&) = delete;

    engine::MemoryStore* operator->() const { return store_; }

private:
    engine::MemoryStore* store_ = nullptr;
};
