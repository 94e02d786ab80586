// The store under a failing disk: every write, flush and rename that a save makes is made to fail in turn.
#include "platform/store/file_store.hpp"

#include "platform/core/log.hpp"
#include "tests/support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

enum class Call { Write, Fsync, Rename };
const char* NameOf(Call call) {
    switch (call) {
        case Call::Write: return "write";
        case Call::Fsync: return "fsync";
        case Call::Rename: return "rename";
    }
    return "";
}

// The system calls, counted per kind; the call numbered `failAt` of kind `failing` fails as `fault` says.
struct FaultyDisk {
    enum class Fault { Error, DiskFullAfterAByte };

    Call failing = Call::Write;
    int failAt = 0;  ///< 1 for the first call of that kind; 0 fails nothing
    Fault fault = Fault::Error;
    bool shortWrites = false;  ///< every write takes one byte only
    int counts[3] = {};
    bool failedOnAFolder = false;
    std::string failedOn{};  ///< the file the failing call was about
    bool diskFull = false;

    bool Fails(Call call, int fd = -1, const char* file = nullptr) {
        if (++counts[static_cast<int>(call)] != failAt || call != failing) return false;
        struct stat info {};
        failedOnAFolder = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        failedOn = file ? file : fd >= 0 ? fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string() : "";
        return true;
    }
    // The backup is written as settings.json.bak.tmp and renamed over settings.json.bak.
    bool FailedOnTheBackup() const { return failedOn.ends_with(".bak.tmp"); }

    StoreFileCalls Calls() {
        const StoreFileCalls system = StoreFileCalls::System();
        return {[this, system](int fd, const void* data, std::size_t size) -> ssize_t {
                    const std::size_t allowed = shortWrites ? std::min<std::size_t>(size, 1) : size;
                    if (!Fails(Call::Write, fd)) {
                        if (!diskFull) return system.write(fd, data, allowed);
                        errno = ENOSPC;
                        return -1;
                    }
                    if (fault == Fault::DiskFullAfterAByte) {
                        // A disk that fills up takes part of the write and refuses the rest.
                        diskFull = true;
                        return system.write(fd, data, std::min<std::size_t>(size, 1));
                    }
                    errno = EIO;
                    return -1;
                },
                [this, system](int fd) {
                    if (!Fails(Call::Fsync, fd)) return system.fsync(fd);
                    errno = EIO;
                    return -1;
                },
                [this, system](const char* from, const char* to) {
                    if (!Fails(Call::Rename, -1, from)) return system.rename(from, to);
                    errno = EXDEV;
                    return -1;
                }};
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// The folders a save meets: a plain history, and a damaged file beside its backup (so that the save also sets
// the damaged file aside). `old` is the level that the store holds before the save.
struct Start {
    const char* name;
    void (*make)(const fs::path& folder);
    int old;
};
const Start kStarts[] = {
    {"two saves before",
     [](const fs::path& folder) {
         FileStore store(folder);
         store.SetInt("level", 2);
         store.Save();
         store.SetInt("level", 3);
         store.Save();
     },
     3},
    {"a damaged file beside its backup",
     [](const fs::path& folder) {
         FileStore store(folder);
         store.SetInt("level", 2);
         store.Save();
         store.SetInt("level", 3);
         store.Save();
         std::ofstream(folder / "settings.json") << "{\"level\": ";
     },
     2},
};

// What settings.json.bak holds in the folder, or nothing.
std::optional<int> BackupLevel(const fs::path& folder) {
    std::ifstream in(folder / "settings.json.bak");
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto values = SettingsMap::Parse(text, error);
    return values ? std::optional<int>(values->Get("level", 0)) : std::nullopt;
}

TEST(FileStoreFaults, EveryFailingCallOfASaveKeepsTheOldValuesAndIsReported) {
    const TempFolder temp("store-faults");
    const fs::path folder = temp.path() / "data";
    for (const Start& start : kStarts) {
        // How many calls of each kind a save makes from this start.
        fs::remove_all(folder);
        start.make(folder);
        FaultyDisk counting;
        {
            FileStore store(folder, counting.Calls());
            store.SetInt("level", 9);
            ASSERT_TRUE(store.Save());
        }
        for (const Call call : {Call::Write, Call::Fsync, Call::Rename}) {
            for (int at = 1; at <= counting.counts[static_cast<int>(call)]; ++at) {
                SCOPED_TRACE(std::string(start.name) + ": " + NameOf(call) + " number " + std::to_string(at));
                fs::remove_all(folder);
                start.make(folder);
                const std::optional<int> backupBefore = BackupLevel(folder);
                FaultyDisk disk{call, at};
                FileStore store(folder, disk.Calls());
                store.SetInt("level", 9);
                Log::StartCapture();
                const bool saved = store.Save();
                const std::string log = Joined(Log::StopCapture());
                Log::StartCapture();
                const int read = FileStore(folder).GetInt("level", 0);
                Log::StopCapture();
                if (disk.failedOnAFolder) {
                    // The rename before it is done: the new file is whole and in place, only its survival over a
                    // power cut is in doubt, which the log says.
                    EXPECT_TRUE(saved);
                    EXPECT_EQ(read, 9);
                    EXPECT_NE(log.find("cannot flush folder"), std::string::npos) << log;
                    continue;
                }
                if (disk.FailedOnTheBackup()) {
                    // The progress matters more than its older copy: the save goes on without the new backup.
                    EXPECT_TRUE(saved);
                    EXPECT_EQ(read, 9);
                    EXPECT_NE(log.find("cannot keep the last good copy"), std::string::npos) << log;
                    EXPECT_NE(log.find("saving without it"), std::string::npos) << log;
                    EXPECT_EQ(BackupLevel(folder), backupBefore) << "the backup is left as it was";
                    continue;
                }
                EXPECT_FALSE(saved);
                EXPECT_EQ(read, start.old);
                EXPECT_NE(log.find("cannot save " + (folder / "settings.json").string()), std::string::npos) << log;
                EXPECT_EQ(store.GetInt("level", 0), 9) << "the game keeps its values";

                disk.failAt = 0;
                EXPECT_TRUE(store.Save()) << "the next save, on a sound disk, works";
                EXPECT_EQ(FileStore(folder).GetInt("level", 0), 9);
            }
        }
    }
}

TEST(FileStoreFaults, ShortWritesAreCarriedOnAndAFullDiskFailsTheSave) {
    const TempFolder temp("store-short-writes");
    const fs::path folder = temp.path();
    kStarts[0].make(folder);
    FaultyDisk disk;
    disk.shortWrites = true;
    {
        FileStore store(folder, disk.Calls());
        store.SetInt("money", 12345);
        ASSERT_TRUE(store.Save());
    }
    {
        const FileStore written(folder);
        EXPECT_EQ(written.GetInt("money", 0), 12345);
        EXPECT_EQ(written.GetInt("level", 0), 3);
    }

    FaultyDisk full{Call::Write, 1, FaultyDisk::Fault::DiskFullAfterAByte};
    FileStore store(folder, full.Calls());
    store.SetInt("money", 1);
    Log::StartCapture();
    EXPECT_FALSE(store.Save());
    const std::string log = Joined(Log::StopCapture());
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    EXPECT_EQ(FileStore(folder).GetInt("money", 0), 12345);
}

// With room on the disk for one more file, the new settings file fits and its backup does not: every save goes on
// without a new backup, and says so.
TEST(FileStoreFaults, WithRoomForOneFileEverySaveLandsWithoutItsBackup) {
    const TempFolder temp("store-one-block");
    const fs::path folder = temp.path();
    kStarts[0].make(folder);
    StoreFileCalls calls = StoreFileCalls::System();
    const auto write = calls.write;
    calls.write = [write](int fd, const void* data, std::size_t size) -> ssize_t {
        if (!fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string().ends_with(".bak.tmp"))
            return write(fd, data, size);
        errno = ENOSPC;
        return -1;
    };
    FileStore store(folder, calls);
    for (const int level : {4, 5}) {
        store.SetInt("level", level);
        Log::StartCapture();
        EXPECT_TRUE(store.Save());
        const std::string log = Joined(Log::StopCapture());
        EXPECT_NE(log.find("cannot keep the last good copy: cannot write " + (folder / "settings.json.bak.tmp").string() +
                           ": No space left on device; saving without it"),
                  std::string::npos)
            << log;
        EXPECT_EQ(store.SavedInt("level", 0), level);
    }
    EXPECT_EQ(BackupLevel(folder), 2) << "the backup is the older copy it was";
    EXPECT_FALSE(fs::exists(folder / "settings.json.bak.tmp"));
}

}  // namespace
}  // namespace engine
