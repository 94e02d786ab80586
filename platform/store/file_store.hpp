// The desktop settings store: settings.json in the player's data folder, saved so that a crash
// or power loss at any moment leaves either the old or the new file, never a torn one.
// Beside it: settings.json.bak, the previous good file, read when settings.json is damaged;
// and settings.json.damaged-TIME, damaged files set aside at the next save instead of being lost
// (the newest few are kept). A settings.json that is a link is written through, in its target's folder.
// The store holds a lock on its folder while it lives: a second store on the same folder (another copy of the
// game) reads it but saves nothing. So does a store whose file is there but cannot be read.
#pragma once

#include "platform/store/settings_map.hpp"
#include "platform/store/settings_store.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace engine {

// The system calls by which a save puts bytes on the disk; tests replace them to make any of them fail.
struct StoreFileCalls {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(const char* from, const char* to)> rename;

    static StoreFileCalls System();
};

class FileStore : public SettingsStore {
public:
    // How many damaged copies of each file are kept; older ones go at the next one set aside.
    static constexpr int kKeptDamagedCopies = 3;

    // Without a folder: DefaultFolder(). The folder is made if it is missing. A stored value outside `ranges`
    // makes its file damaged.
    explicit FileStore(std::optional<std::filesystem::path> folder = std::nullopt,
                       StoreFileCalls calls = StoreFileCalls::System(), std::span<const KeyRange> ranges = {});
    ~FileStore() override;
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // $XDG_DATA_HOME/hueward, else ~/.local/share/hueward.
    static std::filesystem::path DefaultFolder();

    int GetInt(std::string_view key, int defaultValue) const override { return values.Get(key, defaultValue); }
    void SetInt(std::string_view key, int value) override { values.Set(key, value); }
    bool HasKey(std::string_view key) const override { return values.Has(key); }
    bool Save() override;
    int SavedInt(std::string_view key, int defaultValue) const override { return saved.Get(key, defaultValue); }
    StoreAccess Access() const override { return access; }

    const std::filesystem::path& FilePath() const { return path; }

private:
    StoreFileCalls calls;
    std::vector<KeyRange> ranges;
    std::filesystem::path path;
    std::filesystem::path backupPath;
    SettingsMap values;
    SettingsMap saved;  ///< what the stored copy holds
    // The text of settings.json while it is known to be good: what becomes the backup at the next save.
    std::optional<std::string> goodText;
    bool fileDamaged = false;
    bool backupDamaged = false;
    StoreAccess access = StoreAccess::ReadWrite;
    int folderLock = -1;  ///< the folder, open and locked while this store lives

    void Lock(const std::filesystem::path& folder);
    void Load();
    void KeepBackup();
    bool WriteSynced(const std::filesystem::path& to, const std::string& text, std::string& error);
    bool RenameSynced(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
    bool ReplaceSynced(const std::filesystem::path& to, const std::string& text, std::string& error);
    bool MoveAside(const std::filesystem::path& damaged, std::string& error);
};

}  // namespace engine
