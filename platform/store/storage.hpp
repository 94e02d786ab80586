// Where the game finds the settings store. Backends and tests install their own; until then a memory store.
#pragma once

#include <memory>

#include "platform/store/settings_store.hpp"

namespace engine {

class Storage {
public:
    static SettingsStore& store();
    // Installs a store; nullptr puts a fresh memory store back.
    static void SetStore(std::unique_ptr<SettingsStore> store);
};

}  // namespace engine
