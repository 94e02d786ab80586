/*
 * Hands out the settings store of a world and lets one be installed before a world exists. A store
 * installed early is parked in Waiting(), and WorldStore takes it when that world's store is first
 * used. Both ways of filling a WorldStore go through OrFresh, so store() can dereference the
 * pointer without a check.
 */
#include "platform/store/storage.hpp"

#include "platform/core/world.hpp"
#include "platform/store/memory_store.hpp"

namespace engine {
namespace {

ForNextWorld<std::unique_ptr<SettingsStore>>& Waiting() {
    static ForNextWorld<std::unique_ptr<SettingsStore>> store;
    return store;
}

std::unique_ptr<SettingsStore> OrFresh(std::unique_ptr<SettingsStore> store) {
    return store ? std::move(store) : std::make_unique<MemoryStore>();
}

// The world's store, made on the world's first use of it.
struct WorldStore : Subsystem {
    explicit WorldStore(World& world) : store(OrFresh(Waiting().TakeFor(world))) {}
    std::unique_ptr<SettingsStore> store;
};

}  // namespace

SettingsStore& Storage::store() { return store(World::Current()); }

SettingsStore& Storage::store(World& world) { return *world.Get<WorldStore>().store; }

void Storage::SetStore(std::unique_ptr<SettingsStore> store) {
    if (World::HasCurrent())
        SetStore(World::Current(), std::move(store));
    else
        Waiting().Put(std::move(store));
}

void Storage::SetStore(World& world, std::unique_ptr<SettingsStore> store) {
    // The assignment destroys the previous store, so references obtained earlier from store() must
    // not be used after this.
    world.Get<WorldStore>().store = OrFresh(std::move(store));
}

}  // namespace engine
