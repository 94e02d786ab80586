// Where the game finds the settings store. Each world has its own, a memory store until one is installed;
// the calls without a world reach the current world's.
#pragma once

#include <memory>

#include "platform/store/settings_store.hpp"

namespace engine {

class World;

class Storage {
public:
    static SettingsStore& store();
    static SettingsStore& store(World& world);
    // Installs a store; nullptr puts a fresh memory store back. Installed while no world exists, the store
    // waits for the next world made, so an entry point can choose it before it builds the world.
    static void SetStore(std::unique_ptr<SettingsStore> store);
    static void SetStore(World& world, std::unique_ptr<SettingsStore> store);
};

}  // namespace engine
