#include "platform/store/file_store.hpp"

#include "platform/files/bounded_file.hpp"
#include "platform/core/log.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Four settings take under a hundred bytes; a file far larger is not ours.
constexpr std::size_t kStoreFileLimit = std::size_t{64} << 10;

enum class FileState { Missing, Good, Damaged, Unreadable };

// values and text are filled only for a Good file, reason only for a Damaged one. located tells
// Fault whether reason already starts with a line number, as in "settings.json:3: ..." against
// "settings.json: ...".
struct FileRead {
    FileState state = FileState::Missing;
    SettingsMap values;
    std::string text;
    std::string reason;  ///< "LINE: POINTER: what" for a text that is no good, "what" for a file that was not read
    bool located = false;
    // "FILE:LINE: POINTER: what" or "FILE: what"
    std::string Fault(const fs::path& path) const { return path.string() + (located ? ":" : ": ") + reason; }
};

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::string ErrnoText(const char* what, const fs::path& path) {
    // Copied first, because building the string may itself change errno.
    const int code = errno;
    return std::string(what) + " " + path.string() + ": " + std::strerror(code);
}

FileRead ReadSettings(const fs::path& path, std::span<const KeyRange> ranges) {
    FileRead read;
    BoundedRead file = ReadBoundedFile(path, kStoreFileLimit);
    switch (file.status) {
        case BoundedRead::Status::Missing: return read;
        case BoundedRead::Status::Unreadable: read.state = FileState::Unreadable; break;
        case BoundedRead::Status::Refused: read.state = FileState::Damaged; break;
        case BoundedRead::Status::Read: {
            read.state = FileState::Damaged;
            read.located = true;
            if (auto parsed = SettingsMap::Parse(file.text, read.reason, ranges)) {
                read.state = FileState::Good;
                read.values = std::move(*parsed);
                read.text = std::move(file.text);
            }
            return read;
        }
    }
    read.reason = std::move(file.reason);
    return read;
}

// The file a save of good settings replaces: settings.json, or the regular file its link leads to (or would make,
// in a folder that is there), so that a player's linked settings stay linked. A link to anything else (a device, a
// FIFO, a folder, a loop) is replaced itself: nothing is written where it leads.
fs::path WriteTarget(const fs::path& path) {
    constexpr int kMostLinks = 40;
    fs::path at = path;
    for (int i = 0; i < kMostLinks; ++i) {
        std::error_code failure;
        const fs::file_status status = fs::symlink_status(at, failure);
        if (fs::is_regular_file(status)) return at;
        if (status.type() == fs::file_type::not_found) return fs::is_directory(at.parent_path(), failure) ? at : path;
        if (!fs::is_symlink(status)) return path;
        const fs::path target = fs::read_symlink(at, failure);
        if (failure) return path;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return path;
}

// Clears whatever a crash or a stray copy left where a temporary file goes: a folder there would make every
// later save fail, and a link would be written through. A folder is removed only from the store's own folder (the
// temporary file of a linked settings file lies beside the file the link leads to).
bool ClearLeftover(const fs::path& at, const fs::path& ownFolder, std::string& error) {
    std::error_code failure;
    const fs::file_status status = fs::symlink_status(at, failure);
    if (failure || !fs::exists(status)) return true;
    if (fs::is_directory(status) && at.parent_path() != ownFolder) {
        error = "a folder is in the way at " + at.string();
        return false;
    }
    if (fs::is_directory(status)) Log::Warn("settings: removing the folder left at ", at.string());
    fs::remove_all(at, failure);
    if (!failure) return true;
    error = "cannot clear " + at.string() + ": " + failure.message();
    return false;
}

// "20261224T035300Z": when a damaged copy was set aside, in a form that sorts by time.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The damaged copies of one file, oldest first: "NAME.damaged-STAMP" and "NAME.damaged-STAMP-N".
struct DamagedCopy {
    std::string stamp;
    int count = 1;
    fs::path path;
};

std::vector<DamagedCopy> DamagedCopies(const fs::path& of) {
    const std::string prefix = of.filename().string() + ".damaged-";
    std::vector<DamagedCopy> copies;
    std::error_code failure;
    const fs::path folder = of.parent_path().empty() ? fs::path(".") : of.parent_path();
    // A folder that cannot be opened yields an empty range, hence no copies.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, failure)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        DamagedCopy copy{name.substr(prefix.size()), 1, entry.path()};
        // "20261224T035300Z-2" splits into the stamp and count 2; without a dash the count stays
        // 1. Comparing counts as numbers puts copy 10 after copy 9, which comparing names would
        // not.
        if (const std::size_t dash = copy.stamp.find('-'); dash != std::string::npos) {
            copy.count = std::atoi(copy.stamp.c_str() + dash + 1);
            copy.stamp.resize(dash);
        }
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), [](const DamagedCopy& a, const DamagedCopy& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.count < b.count;
    });
    return copies;
}

}  // namespace

StoreFileCalls StoreFileCalls::System() {
    return {[](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
            [](int fd) { return ::fsync(fd); },
            [](const char* from, const char* to) { return std::rename(from, to); }};
}

// Writes `text` to `to` and waits until it is on the disk.
bool FileStore::WriteSynced(const fs::path& to, const std::string& text, std::string& error) {
    if (!ClearLeftover(to, path.parent_path(), error)) return false;
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText("cannot create", to);
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        errno = 0;
        const ssize_t count = calls.write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            if (count == 0 || errno == 0) errno = ENOSPC;
            error = ErrnoText("cannot write", to);
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    if (error.empty() && calls.fsync(fd) != 0) error = ErrnoText("cannot flush", to);
    if (::close(fd) != 0 && error.empty()) error = ErrnoText("cannot close", to);
    if (error.empty()) return true;
    ::unlink(to.c_str());
    return false;
}

// Renames and then flushes the folder, so that the rename itself survives a power loss.
bool FileStore::RenameSynced(const fs::path& from, const fs::path& to, std::string& error) {
    if (calls.rename(from.c_str(), to.c_str()) != 0) {
        const int code = errno;
        error = "cannot rename " + from.string() + " to " + to.string() + ": " + std::strerror(code);
        return false;
    }
    const fs::path folder = to.parent_path().empty() ? fs::path(".") : to.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only a warning, since the rename has already taken place and reporting failure would make
    // callers undo a finished step.
    if (fd < 0 || calls.fsync(fd) != 0) Log::Warn("settings: ", ErrnoText("cannot flush folder", folder));
    if (fd >= 0) ::close(fd);
    return true;
}

// The text is complete and flushed under a temporary name before the rename, so `to` holds either
// its old content or all of the new.
bool FileStore::ReplaceSynced(const fs::path& to, const std::string& text, std::string& error) {
    const fs::path temp = WithSuffix(to, ".tmp");
    if (!WriteSynced(temp, text, error)) return false;
    if (RenameSynced(temp, to, error)) return true;
    ::unlink(temp.c_str());
    return false;
}

bool FileStore::MoveAside(const fs::path& damaged, std::string& error) {
    std::vector<DamagedCopy> copies = DamagedCopies(damaged);
    const std::string stamp = TimeStamp();
    // Within one second, later copies count on from the last of that second.
    const int count = !copies.empty() && copies.back().stamp == stamp ? copies.back().count + 1 : 1;
    const fs::path aside = WithSuffix(damaged, (".damaged-" + stamp + (count > 1 ? "-" + std::to_string(count) : ""))
                                                   .c_str());
    if (!RenameSynced(damaged, aside, error)) return false;
    Log::Info("settings: damaged file kept as ", aside.string());
    copies.push_back({stamp, count, aside});
    // Only files that a save set aside go: whatever else carries such a name (a folder, a link) is not ours.
    std::vector<fs::path> files;
    for (const DamagedCopy& copy : copies) {
        std::error_code failure;
        if (fs::is_regular_file(fs::symlink_status(copy.path, failure))) files.push_back(copy.path);
    }
    for (std::size_t i = 0; i + kKeptDamagedCopies < files.size(); ++i) {
        std::error_code failure;
        fs::remove(files[i], failure);
        if (failure) Log::Warn("settings: cannot remove the old damaged copy ", files[i].string());
    }
    return true;
}

FileStore::FileStore(std::optional<fs::path> folder, StoreFileCalls calls, std::span<const KeyRange> ranges)
    : calls(std::move(calls)), ranges(ranges.begin(), ranges.end()) {
    const fs::path where = folder ? *folder : DefaultFolder();
    path = where / "settings.json";
    backupPath = WithSuffix(path, ".bak");
    std::error_code failure;
    fs::create_directories(where, failure);
    if (failure) Log::Warn("settings: cannot create folder ", where.string(), ": ", failure.message());
    Lock(where);
    Load();
}

FileStore::~FileStore() {
    if (folderLock >= 0) ::close(folderLock);
}

fs::path FileStore::DefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset.
    if (dataHome && *dataHome) return fs::path(dataHome) / "hueward";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "hueward";
    Log::Warn("settings: neither XDG_DATA_HOME nor HOME is set; using the folder hueward here");
    return "hueward";
}

// The lock is the folder's own (flock on it), so that it goes with the process however that ends and leaves no
// file behind. Where the folder cannot be locked the store saves as before, unguarded.
void FileStore::Lock(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warn("settings: ", ErrnoText("cannot lock the folder", folder));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        folderLock = fd;
        return;
    }
    if (errno == EWOULDBLOCK) {
        access = StoreAccess::HeldElsewhere;
        Log::Warn("settings: another copy of the game has ", folder.string(),
                  " open and saves there; this one plays on what is saved and saves nothing");
    } else {
        Log::Warn("settings: ", ErrnoText("cannot lock the folder", folder));
    }
    ::close(fd);
}

void FileStore::Load() {
    FileRead current = ReadSettings(path, ranges);
    if (current.state == FileState::Good) {
        values = saved = std::move(current.values);
        goodText = std::move(current.text);
        return;
    }
    const bool unreadable = current.state == FileState::Unreadable;
    fileDamaged = current.state == FileState::Damaged;
    FileRead backup = ReadSettings(backupPath, ranges);
    if (current.state == FileState::Missing && backup.state == FileState::Missing) {
        Log::Debug("settings: nothing saved yet at ", path.string());
        return;
    }
    const std::string problem = unreadable    ? "cannot read " + current.Fault(path)
                                : fileDamaged ? "cannot use " + current.Fault(path)
                                              : path.string() + " is missing";
    // A file that is there but cannot be read (no permission, a failing disk) may hold the newest progress: it is
    // neither set aside nor saved over, and neither is a backup that cannot be read.
    const bool keepAll = unreadable || backup.state == FileState::Unreadable;
    if (keepAll && access == StoreAccess::ReadWrite) access = StoreAccess::Unreadable;
    const char* saving = keepAll ? " without saving" : "";
    if (backup.state == FileState::Good) {
        values = saved = std::move(backup.values);
        Log::Warn("settings: ", problem, "; using the last good copy ", backupPath.string(), saving);
        return;
    }
    backupDamaged = backup.state == FileState::Damaged;
    if (backup.state == FileState::Missing)
        Log::Warn("settings: ", problem, "; there is no last good copy; starting from the defaults", saving);
    else
        Log::Warn("settings: ", problem, "; cannot ", backup.state == FileState::Unreadable ? "read" : "use",
                  " the last good copy either, ", backup.Fault(backupPath), "; starting from the defaults", saving);
}

// The backup becomes the file as it was before this save. A backup that cannot be written leaves the save going on
// without it: the progress matters more than its older copy.
void FileStore::KeepBackup() {
    std::string error;
    // A backup that is no regular file (a folder, say) would refuse every rename onto it.
    std::error_code failure;
    const fs::file_status backupStatus = fs::symlink_status(backupPath, failure);
    const bool inTheWay = backupDamaged || (fs::exists(backupStatus) && !fs::is_regular_file(backupStatus));
    if (inTheWay && MoveAside(backupPath, error)) backupDamaged = false;
    if (error.empty() && goodText) ReplaceSynced(backupPath, *goodText, error);
    if (!error.empty()) Log::Warn("settings: cannot keep the last good copy: ", error, "; saving without it");
}

bool FileStore::Save() {
    if (access != StoreAccess::ReadWrite) {
        Log::Debug("settings: not saved: ", access == StoreAccess::HeldElsewhere
                                                ? "another copy of the game saves to this folder"
                                                : "the settings file could not be read");
        return false;
    }
    const std::string text = values.ToText();
    // A damaged file is set aside as it is, a link included, and never written through: what it leads to is not
    // known to be the game's.
    const fs::path target = fileDamaged ? path : WriteTarget(path);
    const fs::path temp = WithSuffix(target, ".tmp");
    std::string error;
    if (WriteSynced(temp, text, error) && (!fileDamaged || MoveAside(target, error))) {
        fileDamaged = false;
        KeepBackup();
        if (RenameSynced(temp, target, error)) {
            goodText = text;
            saved = values;
            return true;
        }
    }
    ::unlink(temp.c_str());
    Log::Error("settings: cannot save ", target.string(), ": ", error, "; what was saved before is kept");
    return false;
}

}  // namespace engine
