// The browser's settings store: the same JSON text as the desktop file, kept as one
// localStorage item, which the browser writes whole or not at all. A damaged item is
// set aside under the same name followed by ".damaged" at the next save.
#pragma once

#include "platform/store/settings_map.hpp"
#include "platform/store/settings_store.hpp"

#include <optional>
#include <string>

namespace engine {

class LocalStorageStore : public SettingsStore {
public:
    explicit LocalStorageStore(std::string itemName = "hueward.settings");

    int GetInt(std::string_view key, int defaultValue) const override { return values.Get(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { values.Set(key, value); }
    bool HasKey(std::string_view key) const override { return values.Has(key); }
    bool Save() override;

private:
    std::string itemName;
    SettingsMap values;
    std::optional<std::string> damagedText;
};

}  // namespace engine
