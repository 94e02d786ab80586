#include "platform/store/storage.hpp"

#include "platform/store/memory_store.hpp"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& Installed() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<MemoryStore>();
    return store;
}

}  // namespace

SettingsStore& Storage::store() { return *Installed(); }

void Storage::SetStore(std::unique_ptr<SettingsStore> store) {
    Installed() = store ? std::move(store) : std::make_unique<MemoryStore>();
}

}  // namespace engine
