// The browser's settings store: the same JSON text as the desktop file, kept as one
// localStorage item, which the browser writes whole or not at all. A damaged item is
// set aside under the same name followed by ".damaged" at the next save. Only the tab
// that owns the progress saves (the page decides which, across the site's tabs); any
// other reads what is stored and saves nothing.
#pragma once

#include "platform/store/settings_map.hpp"
#include "platform/store/settings_store.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class LocalStorageStore : public SettingsStore {
public:
    // A stored value outside `ranges` makes the item damaged.
    explicit LocalStorageStore(std::span<const KeyRange> ranges = {}, std::string itemName = "hueward.settings");

    int GetInt(std::string_view key, int defaultValue) const override { return values.Get(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { values.Set(key, value); }
    bool HasKey(std::string_view key) const override { return values.Has(key); }
    bool Save() override;
    int SavedInt(std::string_view key, int defaultValue) const override { return saved.Get(key, defaultValue); }
    // HeldElsewhere once the page knows that another tab owns the progress.
    StoreAccess Access() const override;

private:
    std::string itemName;
    SettingsMap values;
    SettingsMap saved;
    std::optional<std::string> damagedText;
};

}  // namespace engine
