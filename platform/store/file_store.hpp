// The desktop settings store: settings.json in the player's data folder, saved so that a crash
// or power loss at any moment leaves either the old or the new file, never a torn one.
// Beside it: settings.json.bak, the previous good file, read when settings.json is damaged;
// and settings.json.damaged, a damaged file set aside at the next save instead of being lost.
#pragma once

#include "platform/store/settings_map.hpp"
#include "platform/store/settings_store.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FileStore : public SettingsStore {
public:
    // Without a folder: DefaultFolder(). The folder is made if it is missing.
    explicit FileStore(std::optional<std::filesystem::path> folder = std::nullopt);

    // $XDG_DATA_HOME/hueward, else ~/.local/share/hueward.
    static std::filesystem::path DefaultFolder();

    int GetInt(std::string_view key, int defaultValue) const override { return values.Get(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { values.Set(key, value); }
    bool HasKey(std::string_view key) const override { return values.Has(key); }
    bool Save() override;

    const std::filesystem::path& FilePath() const { return path; }

private:
    std::filesystem::path path;
    std::filesystem::path backupPath;
    SettingsMap values;
    // The text of settings.json while it is known to be good: what becomes the backup at the next save.
    std::optional<std::string> goodText;
    bool fileDamaged = false;
    bool backupDamaged = false;

    void Load();
    bool KeepOldFiles(std::string& error);
};

}  // namespace engine
