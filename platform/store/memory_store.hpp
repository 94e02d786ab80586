// A settings store that lives only as long as the program: for tests and headless runs.
#pragma once

#include "platform/store/settings_map.hpp"
#include "platform/store/settings_store.hpp"

namespace engine {

class MemoryStore : public SettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue) const override { return values.Get(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { values.Set(key, value); }
    bool HasKey(std::string_view key) const override { return values.Has(key); }
    bool Save() override;
    // What a test reads to tell that a setter saved at once: the value a key had at the last save.
    int SavedInt(std::string_view key, int defaultValue) const override { return saved.Get(key, defaultValue); }
    StoreAccess Access() const override { return access; }

    // The number of saves that landed.
    int SaveCount() const { return saveCount; }
    // From now on every save fails (and says so in the log), as a full disk would make it.
    void FailSaves(bool fail) { failSaves = fail; }
    // From now on the store saves nothing, as a file store held by another copy or left unreadable does.
    void SetAccess(StoreAccess readOnly) { access = readOnly; }

private:
    SettingsMap values;
    SettingsMap saved;
    int saveCount = 0;
    bool failSaves = false;
    StoreAccess access = StoreAccess::ReadWrite;
};

}  // namespace engine
