#include "platform/store/file_store.hpp"

#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Four settings take under a hundred bytes; a file far larger is not ours.
constexpr std::size_t kStoreFileLimit = std::size_t{64} << 10;

enum class FileState { Missing, Good, Damaged };

struct FileRead {
    FileState state = FileState::Missing;
    SettingsMap values;
    std::string text;
    std::string reason;
};

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::string ErrnoText(const char* what, const fs::path& path) {
    const int code = errno;
    return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

FileRead ReadSettings(const fs::path& path) {
    FileRead read;
    BoundedRead file = ReadBoundedFile(path, kStoreFileLimit);
    if (file.status == BoundedRead::Status::Missing) return read;
    read.state = FileState::Damaged;
    if (file.status == BoundedRead::Status::Refused) {
        read.reason = std::move(file.reason);
        return read;
    }
    if (auto parsed = SettingsMap::Parse(file.text, read.reason)) {
        read.state = FileState::Good;
        read.values = std::move(*parsed);
        read.text = std::move(file.text);
    }
    return read;
}

// Writes `text` to `path` and waits until it is on the disk.
bool WriteSynced(const fs::path& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", path);
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            error = ErrnoText("cannot write", path);
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    if (error.empty() && ::fsync(fd) != 0) error = ErrnoText("cannot flush", path);
    if (::close(fd) != 0 && error.empty()) error = ErrnoText("cannot close", path);
    if (error.empty()) return true;
    ::unlink(path.c_str());
    return false;
}

// Renames and then flushes the folder, so that the rename itself survives a power loss.
bool RenameSynced(const fs::path& from, const fs::path& to, std::string& error) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        const int code = errno;
        error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(code);
        return false;
    }
    const fs::path folder = to.parent_path().empty() ? fs::path(".") : to.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || ::fsync(fd) != 0) Log::Warn("settings: ", ErrnoText("cannot flush folder", folder));
    if (fd >= 0) ::close(fd);
    return true;
}

bool ReplaceSynced(const fs::path& path, const std::string& text, std::string& error) {
    const fs::path temp = WithSuffix(path, ".tmp");
    if (!WriteSynced(temp, text, error)) return false;
    if (RenameSynced(temp, path, error)) return true;
    ::unlink(temp.c_str());
    return false;
}

bool MoveAside(const fs::path& path, std::string& error) {
    const fs::path aside = WithSuffix(path, ".damaged");
    if (!RenameSynced(path, aside, error)) return false;
    Log::Info("settings: damaged file kept as ", aside.string());
    return true;
}

}  // namespace

FileStore::FileStore(std::optional<fs::path> folder) {
    const fs::path where = folder ? *folder : DefaultFolder();
    path = where / "settings.json";
    backupPath = WithSuffix(path, ".bak");
    std::error_code failure;
    fs::create_directories(where, failure);
    if (failure) Log::Warn("settings: cannot create folder ", where.string(), ": ", failure.message());
    Load();
}

fs::path FileStore::DefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return fs::path(dataHome) / "hueward";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "hueward";
    Log::Warn("settings: neither XDG_DATA_HOME nor HOME is set; using the folder hueward here");
    return "hueward";
}

void FileStore::Load() {
    FileRead current = ReadSettings(path);
    if (current.state == FileState::Good) {
        values = std::move(current.values);
        goodText = std::move(current.text);
        return;
    }
    fileDamaged = current.state == FileState::Damaged;
    FileRead backup = ReadSettings(backupPath);
    if (!fileDamaged && backup.state == FileState::Missing) {
        Log::Debug("settings: nothing saved yet at ", path.string());
        return;
    }
    const std::string problem =
        fileDamaged ? "cannot use " + path.string() + ": " + current.reason : path.string() + " is missing";
    if (backup.state == FileState::Good) {
        values = std::move(backup.values);
        Log::Warn("settings: ", problem, "; using the last good copy ", backupPath.string());
        return;
    }
    backupDamaged = backup.state == FileState::Damaged;
    if (backupDamaged)
        Log::Warn("settings: ", problem, "; cannot use the last good copy ", backupPath.string(), " either: ",
                  backup.reason, "; starting from the defaults");
    else
        Log::Warn("settings: ", problem, "; there is no last good copy; starting from the defaults");
}

bool FileStore::KeepOldFiles(std::string& error) {
    if (fileDamaged) {
        if (!MoveAside(path, error)) return false;
        fileDamaged = false;
    }
    if (backupDamaged) {
        if (!MoveAside(backupPath, error)) return false;
        backupDamaged = false;
    }
    return !goodText || ReplaceSynced(backupPath, *goodText, error);
}

bool FileStore::Save() {
    const std::string text = values.ToText();
    const fs::path temp = WithSuffix(path, ".tmp");
    std::string error;
    if (WriteSynced(temp, text, error) && KeepOldFiles(error) && RenameSynced(temp, path, error)) {
        goodText = text;
        return true;
    }
    ::unlink(temp.c_str());
    Log::Error("settings: cannot save ", path.string(), ": ", error, "; what was saved before is kept");
    return false;
}

}  // namespace engine
