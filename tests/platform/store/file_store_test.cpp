/*
 * Runs FileStore against real files in a temporary folder. A typical test puts the folder into
 * some state by hand (good, damaged, linked, unreadable), opens a store on it, sets a value,
 * saves, and then checks what a new store reads, what the log said and what is left on disk.
 * Loading happens in the constructor, so the log capture has to start before the store is made. A
 * store holds its folder for as long as it lives and a later one can then only read, which is why
 * stores that must save in turn are closed by a block, a helper or a loop round.
 */
#include "platform/store/file_store.hpp"

#include "platform/core/log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Copies the raw bytes, NUL bytes included. A file that cannot be opened gives an empty string,
// just as an empty file does, so a test that cares about the difference has to check that the file
// exists.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what was there. The unnamed stream is closed at the end of the statement, so the text
// is in the file before the next line opens a store on it.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Puts the captured log into one string, so that a test can search for a message without knowing
// which entry holds it.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

class FileStoreTest : public testing::Test {
protected:
    fs::path folder;
    fs::path file;
    fs::path backup;

    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs that run at the same time out of
        // each other's folders.
        folder = fs::temp_directory_path() /
                 ("hueward-store-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        // A run that was killed never reached TearDown, and a later process may get the same id,
        // so leftovers are cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "settings.json";
        backup = folder / "settings.json.bak";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The damaged copies of a file set aside so far, oldest first (names sort by the time in them).
    std::vector<fs::path> DamagedCopies(const std::string& of) const {
        std::vector<fs::path> copies;
        // rfind with position 0 asks whether the name starts with the prefix. For "settings.json"
        // this leaves out "settings.json.bak.damaged-...", which goes on with ".bak", and a plain
        // "settings.json.damaged", which lacks the final dash.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(of + ".damaged-", 0) == 0) copies.push_back(entry.path());
        // A directory iterator gives names in no set order.
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    // Every name in the folder with what it is: the text of a file, where a link leads, "folder" for a folder.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const fs::path& p = entry.path();
            // symlink_status looks at the link itself. With fs::status, a link to /proc/self/mem
            // would count as what it leads to, and ReadText would then be called on it.
            const fs::file_status status = fs::symlink_status(p);
            entries[fs::relative(p, folder).string()] = fs::is_symlink(status)     ? "-> " + fs::read_symlink(p).string()
                                                        : fs::is_directory(status) ? "folder"
                                                                                   : ReadText(p);
        }
        return entries;
    }
    // Uses EXPECT because ASSERT can only return from a void function. With no copy at all it
    // returns an empty path, so the caller's own check fails too instead of reading past the end
    // of the vector.
    fs::path OnlyDamagedCopy(const std::string& of) const {
        const std::vector<fs::path> copies = DamagedCopies(of);
        EXPECT_EQ(copies.size(), 1u) << of;
        return copies.empty() ? fs::path() : copies[0];
    }

    // Leaves settings.json with the given level, and settings.json.bak with the level saved before it.
    void SaveLevels(int before, int last) {
        // The first save in an empty folder has no earlier file to keep, so it takes two:
        // SaveLevels(2, 3) leaves 3 in settings.json and 2 in the backup. The store is gone on
        // return, which frees the folder for the caller's own store.
        FileStore store(folder);
        store.SetInt("level", before);
        // A failed ASSERT here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(store.Save());
        store.SetInt("level", last);
        ASSERT_TRUE(store.Save());
    }
};

TEST_F(FileStoreTest, NothingSavedReadsDefaultsAndWritesNothing) {
    FileStore store(folder);
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.FilePath(), file);
    // The store is still open at this point, so holding the folder must not leave a file in it
    // either.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FileStoreTest, MissingFoldersAreMade) {
    // Neither "a" nor "b" exists yet, so the store has to make the whole chain, not just the last
    // folder.
    const fs::path nested = folder / "a" / "b";
    FileStore store(nested);
    store.SetInt("money", 12);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_regular_file(nested / "settings.json"));
}

TEST_F(FileStoreTest, SavedValuesComeBackInANewStore) {
    {
        FileStore store(folder);
        store.SetInt("level", 4);
        store.SetInt("money", 600);
        store.SetInt("sound", 0);
        ASSERT_TRUE(store.Save());
    }
    FileStore again(folder);
    EXPECT_EQ(again.GetInt("level", 1), 4);
    EXPECT_EQ(again.GetInt("money", 0), 600);
    // The default is 1 on purpose: a stored 0 must come back as 0 and not be taken for a missing
    // key. The next line shows the other side, a key that was never set.
    EXPECT_EQ(again.GetInt("sound", 1), 0);
    EXPECT_EQ(again.GetInt("vibration", 1), 1);
    // Compares parsed values, so layout and key order are free, but the object must hold exactly
    // these three keys.
    EXPECT_EQ(nlohmann::json::parse(ReadText(file)), (nlohmann::json{{"level", 4}, {"money", 600}, {"sound", 0}}));
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

TEST_F(FileStoreTest, UnsavedValuesAreNotWritten) {
    {
        FileStore store(folder);
        store.SetInt("level", 2);
        ASSERT_TRUE(store.Save());
        // This value is still pending when the store is destroyed. The destructor must not save
        // it.
        store.SetInt("level", 3);
    }
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 2);
}

TEST_F(FileStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
    FileStore store(folder);
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    // There was no earlier file to keep at the first save. From then on the backup trails by one
    // save: after saving 3 it holds 2.
    EXPECT_FALSE(fs::exists(backup));
    store.SetInt("level", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(nlohmann::json::parse(ReadText(backup)), (nlohmann::json{{"level", 1}}));
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(nlohmann::json::parse(ReadText(backup)), (nlohmann::json{{"level", 2}}));
}

TEST_F(FileStoreTest, DamagedFileFallsBackToBackupAndIsKeptAside) {
    struct Case { const char* text; const char* reason; };
    // One bad value spoils the whole file. In the last two texts the key "level" or its neighbour
    // has the wrong kind, and the good "level": 9 of the last one is not used either: the level
    // read is the backup's 2.
    const Case cases[] = {
        {"{\"level\": 9", "not valid JSON"},
        {"", "not valid JSON"},
        {"[9]", "top level is an array"},
        {"{\"level\": \"9\"}", "key \"level\" is a string"},
        {"{\"level\": 9, \"money\": 1.5}", "key \"money\" is a fraction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Removes the folder itself as well; the store inside SaveLevels makes it again.
        fs::remove_all(folder);
        SaveLevels(2, 3);
        WriteText(file, c.text);

        Log::StartCapture();
        FileStore store(folder);
        const std::string log = Joined(Log::StopCapture());
        EXPECT_EQ(store.GetInt("level", 1), 2);
        EXPECT_NE(log.find("cannot use " + file.string() + ":1: "), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find(backup.string()), std::string::npos) << log;
        EXPECT_EQ(ReadText(file), c.text) << "a damaged file is left alone until the next save";

        store.SetInt("money", 50);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadText(OnlyDamagedCopy("settings.json")), c.text);
        // The save must not turn the damaged file into the new backup, as that would overwrite the
        // only good copy. The backup still holds level 2 after the save.
        EXPECT_EQ(nlohmann::json::parse(ReadText(backup)), (nlohmann::json{{"level", 2}}));
        const FileStore again(folder);
        // The level that came from the backup is written to the new file together with the money
        // set since, so the recovery lasts beyond this store.
        EXPECT_EQ(again.GetInt("level", 1), 2);
        EXPECT_EQ(again.GetInt("money", 0), 50);
    }
}

TEST_F(FileStoreTest, BothDamagedStartFromDefaultsNamingEachFile) {
    SaveLevels(2, 3);
    // A boolean is refused, not converted to 1.
    WriteText(file, "{\"level\": true}");
    WriteText(backup, "garbage");

    Log::StartCapture();
    FileStore store(folder);
    const std::string log = Joined(Log::StopCapture());
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_NE(log.find(file.string() + ":1: /level: value of key \"level\" is a boolean"), std::string::npos) << log;
    EXPECT_NE(log.find("last good copy either, " + backup.string() + ":1: not valid JSON"), std::string::npos) << log;
    EXPECT_NE(log.find("defaults"), std::string::npos) << log;

    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(OnlyDamagedCopy("settings.json")), "{\"level\": true}");
    EXPECT_EQ(ReadText(OnlyDamagedCopy("settings.json.bak")), "garbage");
    // Both old files were set aside and neither was good, so this save has nothing to keep as a
    // backup.
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(FileStore(folder).GetInt("level", 0), 1);
}

TEST_F(FileStoreTest, MissingFileFallsBackToBackup) {
    SaveLevels(2, 3);
    // A missing settings.json beside a backup is not a first start: the store takes the backup's
    // values and logs it.
    fs::remove(file);
    Log::StartCapture();
    const FileStore store(folder);
    const std::string log = Joined(Log::StopCapture());
    EXPECT_EQ(store.GetInt("level", 1), 2);
    EXPECT_NE(log.find("missing"), std::string::npos) << log;
}

TEST_F(FileStoreTest, AFolderInPlaceOfTheFileIsSetAsideLikeADamagedOne) {
    // Makes settings.json itself a folder. With something inside it, it can't be replaced by
    // renaming a file over it or be removed as an empty folder.
    fs::create_directories(file / "inside");
    Log::StartCapture();
    FileStore store(folder);
    const std::string log = Joined(Log::StopCapture());
    EXPECT_NE(log.find(file.string() + ": is a folder, not a regular file"), std::string::npos) << log;
    store.SetInt("level", 5);
    ASSERT_TRUE(store.Save());
    // The folder is moved as a whole, with its contents.
    EXPECT_TRUE(fs::is_directory(OnlyDamagedCopy("settings.json") / "inside"));
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 5);
}

TEST_F(FileStoreTest, AFileThatIsNoSmallRegularFileIsNotReadAndFallsBack) {
    // What can stand in place of a settings file and must not simply be opened and read: the two
    // devices never come to an end, and opening a FIFO for reading normally waits until someone
    // opens it for writing.
    enum class Put { ZeroLink, UrandomLink, Fifo, Large };
    const auto put = [](const fs::path& at, Put what) {
        switch (what) {
            case Put::ZeroLink: fs::create_symlink("/dev/zero", at); break;
            case Put::UrandomLink: fs::create_symlink("/dev/urandom", at); break;
            case Put::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
            // Still valid JSON, since the spaces are inside the object, so only the size can be
            // the reason to refuse it: 11 + 70000 + 1 = 70012 bytes, against a limit of 64 KB
            // (65536).
            case Put::Large: WriteText(at, "{\"level\": 2" + std::string(70000, ' ') + "}"); break;
        }
    };
    const struct {
        Put file;
        // Without a value the good backup from SaveLevels stays, and level 2 is expected; with one
        // the backup is replaced as well, and only the default 1 is left.
        std::optional<Put> backupToo;
        std::string reason;
        int level;  // read back: 2 from the backup, 1 from the defaults
    } cases[] = {
        {Put::ZeroLink, std::nullopt, "is a character device, not a regular file", 2},
        {Put::Fifo, std::nullopt, "is a FIFO, not a regular file", 2},
        {Put::Large, std::nullopt, "is larger than 64 KB", 2},
        {Put::ZeroLink, Put::UrandomLink, "is a character device, not a regular file", 1},
        {Put::Fifo, Put::Fifo, "is a FIFO, not a regular file", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        fs::remove_all(folder);
        SaveLevels(2, 3);
        // mkfifo and create_symlink fail if the name is already taken.
        fs::remove(file);
        put(file, c.file);
        if (c.backupToo) {
            fs::remove(backup);
            put(backup, *c.backupToo);
        }
        Log::StartCapture();
        FileStore store(folder);
        const std::string log = Joined(Log::StopCapture());
        EXPECT_EQ(store.GetInt("level", 1), c.level);
        EXPECT_NE(log.find(file.string() + ": " + c.reason), std::string::npos) << log;
        if (c.backupToo) {
            EXPECT_NE(log.find("defaults"), std::string::npos) << log;
        }

        store.SetInt("money", 7);
        // The save has to get the device link or FIFO out of the way without writing into it; the
        // new store below then reads an ordinary file.
        ASSERT_TRUE(store.Save());
        const FileStore again(folder);
        EXPECT_EQ(again.GetInt("level", 1), c.level);
        EXPECT_EQ(again.GetInt("money", 0), 7);
    }
}

TEST_F(FileStoreTest, SaveIntoAFolderThatCannotExistFailsAndSaysWhere) {
    // Root may write anywhere, but nobody can make a folder inside a regular file.
    WriteText(folder / "blocker", "a file");
    const fs::path impossible = folder / "blocker" / "hueward";
    Log::StartCapture();
    // Opening a store on an impossible folder must not throw. The failure comes out as a false
    // result from Save and a line in the log.
    FileStore store(impossible);
    store.SetInt("level", 2);
    const bool saved = store.Save();
    const std::string log = Joined(Log::StopCapture());
    EXPECT_FALSE(saved);
    // A failed save doesn't drop the value from memory.
    EXPECT_EQ(store.GetInt("level", 1), 2);
    EXPECT_NE(log.find("cannot save " + (impossible / "settings.json").string()), std::string::npos) << log;
    EXPECT_EQ(ReadText(folder / "blocker"), "a file");
}

TEST_F(FileStoreTest, FailedSaveKeepsTheFileSavedBefore) {
    SaveLevels(2, 3);
    const std::string before = ReadText(file);
    const std::string backupBefore = ReadText(backup);
    // Captured by reference, so the same store meets a failing rename first and a working one
    // later.
    bool renamesFail = true;
    StoreFileCalls calls = StoreFileCalls::System();
    // Fails each rename, the backup's as well as that of settings.json. A failed backup alone
    // would not fail the save; the rename onto settings.json does.
    calls.rename = [&renamesFail](const char* from, const char* to) {
        if (!renamesFail) return std::rename(from, to);
        errno = EIO;
        return -1;
    };

    FileStore store(folder, calls);
    store.SetInt("level", 4);
    Log::StartCapture();
    EXPECT_FALSE(store.Save());
    const std::string log = Joined(Log::StopCapture());
    EXPECT_NE(log.find("cannot save " + file.string()), std::string::npos) << log;
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(ReadText(backup), backupBefore);
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 3);
    // SavedInt and GetInt part ways after a failed save: 4 is in memory, but the last value known
    // to be stored is 3.
    EXPECT_EQ(store.SavedInt("level", 1), 3) << "what the stored copy holds";
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));

    renamesFail = false;
    // Nothing is set again before this save, so it works only if the failed one left level 4
    // waiting to be written.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 4);
    EXPECT_EQ(store.SavedInt("level", 1), 4);
}

TEST_F(FileStoreTest, LeftoversInTheWayOfASaveAreClearedOrSteppedAround) {
    const fs::path outside = folder / "outside.txt";
    const struct {
        const char* what;
        // Runs after SaveLevels, so each leftover lies in a folder that already has a settings
        // file and a backup.
        std::function<void()> leave;
    } cases[] = {
        {"a folder at the temporary file",
         [&] { fs::create_directories(folder / "settings.json.tmp" / "inside"); }},
        {"a folder at the backup's temporary file",
         [&] { fs::create_directories(folder / "settings.json.bak.tmp" / "inside"); }},
        {"a link at the temporary file", [&] { fs::create_symlink(outside, folder / "settings.json.tmp"); }},
        {"a folder at the backup", [&] {
             // create_directories can't make a folder where a regular file is, so the good backup
             // goes first.
             fs::remove(backup);
             fs::create_directories(backup / "inside");
         }},
        {"a folder where the old damaged copy went, beside a damaged file", [&] {
             fs::create_directories(folder / "settings.json.damaged" / "inside");
             // The damaged file makes the save set something aside while a folder with the old
             // undated name is in the way.
             WriteText(file, "{\"level\": ");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        SaveLevels(2, 3);
        // The link case points at this file. A save that opened its temporary file through the
        // link would overwrite this text, and the check at the end would see it.
        WriteText(outside, "not ours");
        c.leave();
        FileStore store(folder);
        store.SetInt("money", 9);
        EXPECT_TRUE(store.Save());
        // A first save might succeed and still leave something behind that blocks the next one.
        EXPECT_TRUE(store.Save()) << "and every save after it";
        const FileStore again(folder);
        EXPECT_EQ(again.GetInt("money", 0), 9);
        EXPECT_EQ(ReadText(outside), "not ours");
        EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
        EXPECT_FALSE(fs::exists(folder / "settings.json.bak.tmp"));
    }
}

TEST_F(FileStoreTest, TheNewestDamagedCopiesAreKeptWithTheirTime) {
    // Two rounds more than are kept, so copies have to be dropped. The texts expected at the end
    // fit a limit of 3: five rounds write "damaged 0" to "damaged 4", and the first two are gone.
    constexpr int kDamaged = FileStore::kKeptDamagedCopies + 2;
    for (int i = 0; i < kDamaged; ++i) {
        // Each round damages the file that the round before has just saved, so each save has one
        // more copy to set aside.
        WriteText(file, "damaged " + std::to_string(i));
        FileStore store(folder);
        store.SetInt("level", i);
        ASSERT_TRUE(store.Save());
    }
    const std::vector<fs::path> copies = DamagedCopies("settings.json");
    ASSERT_EQ(copies.size(), std::size_t{FileStore::kKeptDamagedCopies});
    std::vector<std::string> texts;
    for (const fs::path& copy : copies) {
        // The time in the name goes down to the second. Rounds can fall within the same second, so
        // a number after it is allowed.
        EXPECT_TRUE(std::regex_match(copy.filename().string(),
                                     std::regex(R"(settings\.json\.damaged-\d{8}T\d{6}Z(-\d+)?)")))
            << copy;
        texts.push_back(ReadText(copy));
    }
    // Which copies were kept is checked by their texts, so this test doesn't lean on the order of
    // names made within one second.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"damaged 2", "damaged 3", "damaged 4"}));
}

// The game's own ranges: a level from 1 to 1,000,000 and money from 0.
constexpr KeyRange kRanges[] = {{"level", 1, 1000000}, {"money", 0, std::numeric_limits<int>::max()}};

TEST_F(FileStoreTest, AValueOutOfItsRangeOrBytesAfterTheObjectMakeTheFileDamaged) {
    using namespace std::string_literals;
    // The texts are std::string and the last one has the s suffix, because a plain C string would
    // end at its NUL byte and lose the garbage after it. The first value, 2147483647, fits an int,
    // so only the range refuses it. The fourth text has its fault after a line break, hence the
    // "2:" in its reason, and its good level 5 is not used either.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"{\"level\": 2147483647}", "1: /level: value of key \"level\" is 2147483647, outside 1 to 1000000"},
        {"{\"level\": 1000001}", "outside 1 to 1000000"},
        {"{\"level\": 0}", "outside 1 to 1000000"},
        {"{\"level\": 5,\n \"money\": -1000}", "2: /money: value of key \"money\" is -1000, outside 0 to 2147483647"},
        {"{\"level\": 5}\0garbage"s, "the text goes on after the object (a NUL byte)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(folder);
        SaveLevels(2, 3);
        WriteText(file, c.text);
        Log::StartCapture();
        FileStore store(folder, StoreFileCalls::System(), kRanges);
        const std::string log = Joined(Log::StopCapture());
        EXPECT_EQ(store.GetInt("level", 1), 2) << "the last good copy is played";
        EXPECT_NE(log.find("cannot use " + file.string() + ":"), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        store.SetInt("money", 8);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadText(OnlyDamagedCopy("settings.json")), c.text) << "kept as it was";
    }
}

TEST_F(FileStoreTest, ValuesAtTheEndsOfTheirRangesAreGood) {
    // Both upper ends count as inside their ranges. The line breaks after the object are accepted
    // too, unlike the NUL byte in the test above.
    WriteText(file, "{\"level\": 1000000, \"money\": 2147483647, \"sound\": 7}\n\n");
    const FileStore store(folder, StoreFileCalls::System(), kRanges);
    EXPECT_EQ(store.GetInt("level", 1), 1000000);
    EXPECT_EQ(store.GetInt("money", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("sound", 1), 7) << "a key without a range takes any integer";
}

// A file that is there but cannot be read may hold the newest progress: it is not set aside, not saved over, and the
// game plays on the last good copy without saving. /proc/self/mem reads with an I/O error even for root.
TEST_F(FileStoreTest, AFileThatCannotBeReadIsKeptAndNothingIsSaved) {
    const fs::path unreadable = folder / "unreadable.json";
    const struct {
        const char* what;
        std::function<void()> make;
        int level;  // read back: 2 from the backup, 1 from the defaults
        std::string reason;
    } cases[] = {
        {"an I/O error on the file", [&] { fs::create_symlink("/proc/self/mem", file); }, 2,
         "cannot read " + file.string() + ": cannot read it: Input/output error"},
        {"an I/O error on the backup, the file missing",
         [&] {
             // The loop has already removed the file; fs::remove on a missing path is not an
             // error.
             fs::remove(file);
             fs::remove(backup);
             fs::create_symlink("/proc/self/mem", backup);
         },
         1, "cannot read the last good copy either, " + backup.string() + ": cannot read it: Input/output error"},
        {"a file without permission to read it",
         [&] {
             // settings.json becomes a link to a file with no permissions at all. Its level 9
             // stands for newer progress that the store can see is there but can't read.
             WriteText(unreadable, "{\"level\": 9}");
             fs::permissions(unreadable, fs::perms::none);
             fs::create_symlink(unreadable, file);
         },
         2, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Root reads any file whatever its permissions.
        if (::geteuid() == 0 && c.reason == "Permission denied") continue;
        fs::remove_all(folder);
        SaveLevels(2, 3);
        fs::remove(file);
        c.make();
        // Taken before the store is opened, so the comparison at the end covers the constructor as
        // well as the save.
        const auto before = Snapshot();
        Log::StartCapture();
        FileStore store(folder);
        store.SetInt("level", 8);
        const bool saved = store.Save();
        const std::string log = Joined(Log::StopCapture());
        EXPECT_EQ(store.Access(), StoreAccess::Unreadable);
        // SavedInt gives the level that was loaded, not the 8 set above. When the backup is the
        // unreadable one and the file is missing, that is the default 1, and saving is refused all
        // the same.
        EXPECT_EQ(store.SavedInt("level", 1), c.level);
        EXPECT_FALSE(saved);
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("without saving"), std::string::npos) << log;
        EXPECT_EQ(Snapshot(), before) << "nothing in the folder is moved, made or written";
    }
}

TEST_F(FileStoreTest, ASecondStoreOnTheFolderReadsItButSavesNothing) {
    SaveLevels(2, 3);
    FileStore first(folder);
    Log::StartCapture();
    {
        // Both stores are in the same process, so the hold on the folder has to work between two
        // stores and not just between two programs.
        FileStore second(folder);
        EXPECT_EQ(second.Access(), StoreAccess::HeldElsewhere);
        EXPECT_EQ(second.GetInt("level", 1), 3);
        second.SetInt("level", 1);
        EXPECT_FALSE(second.Save());
    }
    const std::string log = Joined(Log::StopCapture());
    EXPECT_NE(log.find("another copy of the game has " + folder.string() + " open"), std::string::npos) << log;
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 3);
    // Closing the second store, and the short-lived one just above, must not release the hold of
    // the first.
    EXPECT_EQ(first.Access(), StoreAccess::ReadWrite);
    first.SetInt("level", 4);
    EXPECT_TRUE(first.Save());
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 4);
}

TEST_F(FileStoreTest, TheFolderIsFreeOnceItsStoreIsGone) {
    { const FileStore first(folder); }
    FileStore next(folder);
    EXPECT_EQ(next.Access(), StoreAccess::ReadWrite);
    next.SetInt("level", 5);
    EXPECT_TRUE(next.Save());
}

// A player's settings.json may be a link to a file kept elsewhere (a synced folder, say); it stays a link.
TEST_F(FileStoreTest, ALinkedSettingsFileIsWrittenThroughAndStaysALink) {
    const fs::path elsewhere = folder / "elsewhere";
    const fs::path target = elsewhere / "mine.json";
    const struct {
        const char* what;
        // When false, the link leads nowhere yet. That is not damage: the store starts from its
        // defaults, and the first save makes the target through the link.
        bool targetThere;
    } cases[] = {{"a link to a settings file", true}, {"a link to a file not made yet", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(elsewhere);
        if (c.targetThere) WriteText(target, "{\"level\": 6}");
        // A relative link is resolved from the folder it lies in, not from the current directory
        // of the test.
        fs::create_symlink(fs::path("elsewhere") / "mine.json", file);
        {
            FileStore store(folder);
            EXPECT_EQ(store.GetInt("level", 1), c.targetThere ? 6 : 1);
            store.SetInt("level", 7);
            ASSERT_TRUE(store.Save());
            // The second save finds a target written by the first one and must go through the link
            // again, not replace it with a file.
            store.SetInt("level", 8);
            ASSERT_TRUE(store.Save());
        }
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(nlohmann::json::parse(ReadText(target)), (nlohmann::json{{"level", 8}}));
        EXPECT_EQ(FileStore(folder).GetInt("level", 1), 8);
        // The temporary file may be made beside the target or beside the link, so both places are
        // checked.
        EXPECT_FALSE(fs::exists(elsewhere / "mine.json.tmp"));
        EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    }
}

// What a link leads to is written only when it is a good settings file: anything else is no file of the game's,
// and the link is set aside as any damaged file is.
TEST_F(FileStoreTest, ALinkToWhatIsNoSettingsFileIsSetAsideAndWhatItLeadsToIsLeftAlone) {
    const fs::path other = folder / "other";
    const struct {
        const char* what;
        std::function<fs::path()> make;  ///< makes what the link leads to
        // Checks the target by its kind where reading it won't do: ReadText on the FIFO would wait
        // for a writer.
        std::function<bool(const fs::path&)> unchanged;
    } cases[] = {
        {"a text that is no settings file",
         [&] {
             WriteText(other, "someone's notes");
             return other;
         },
         [](const fs::path& p) { return ReadText(p) == "someone's notes"; }},
        {"a FIFO",
         [&] {
             // EXPECT and not ASSERT, since this lambda returns a path.
             EXPECT_EQ(::mkfifo(other.c_str(), 0600), 0);
             return other;
         },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a folder",
         [&] {
             fs::create_directories(other / "inside");
             return other;
         },
         [](const fs::path& p) { return fs::is_directory(p / "inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        SaveLevels(2, 3);
        fs::remove(file);
        const fs::path leadsTo = c.make();
        fs::create_symlink(leadsTo, file);
        {
            Log::StartCapture();
            // The capture here only keeps the expected load messages out of the test output; they
            // are not checked.
            FileStore store(folder);
            Log::StopCapture();
            store.SetInt("level", 4);
            ASSERT_TRUE(store.Save());
        }
        EXPECT_TRUE(c.unchanged(leadsTo));
        // Asks about the name itself. fs::is_regular_file on the path alone would also accept a
        // link to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(FileStore(folder).GetInt("level", 1), 4);
        EXPECT_TRUE(fs::is_symlink(OnlyDamagedCopy("settings.json"))) << "the link itself is kept aside";
    }
}

TEST_F(FileStoreTest, OnlyFilesAreRemovedAmongOldDamagedCopies) {
    // Dated in the year 2000, so the folder and the link sort before the copies this test makes
    // and are the first in line if the oldest entries are removed without a look at what they are.
    const fs::path oldFolder = folder / "settings.json.damaged-20000101T000000Z";
    const fs::path oldLink = folder / "settings.json.damaged-20000101T000001Z";
    const fs::path outside = folder / "outside.txt";
    fs::create_directories(oldFolder);
    WriteText(oldFolder / "keep.txt", "someone's");
    WriteText(outside, "not ours");
    fs::create_symlink(outside, oldLink);
    // Makes two files more than the limit, so old copies really have to be removed while the
    // folder and the link are there.
    for (int i = 0; i < FileStore::kKeptDamagedCopies + 2; ++i) {
        WriteText(file, "damaged " + std::to_string(i));
        FileStore store(folder);
        store.SetInt("level", i + 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(ReadText(oldFolder / "keep.txt"), "someone's");
    EXPECT_TRUE(fs::is_symlink(oldLink));
    EXPECT_EQ(ReadText(outside), "not ours");
    int files = 0;
    // Counts regular files only and doesn't follow links. The total equals the limit with the
    // folder and the link still present, so those two don't use up places meant for files.
    for (const fs::path& copy : DamagedCopies("settings.json")) files += fs::is_regular_file(fs::symlink_status(copy));
    EXPECT_EQ(files, FileStore::kKeptDamagedCopies);
}

TEST(FileStoreFolderTest, DefaultFolderFollowsTheDataHome) {
    // A null pointer means the variable is not set at all. An empty XDG_DATA_HOME must act the
    // same way and fall back to the folder under HOME.
    struct Case { const char* dataHome; const char* home; const char* expected; };
    const Case cases[] = {
        {"/data", "/home/ana", "/data/hueward"},
        {"", "/home/ana", "/home/ana/.local/share/hueward"},
        {nullptr, "/home/ana", "/home/ana/.local/share/hueward"},
    };
    // Copies the text, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto put = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1); else unsetenv(name);
    };
    const std::optional<std::string> dataHome = keep("XDG_DATA_HOME");
    const std::optional<std::string> home = keep("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.dataHome);
        put("HOME", c.home);
        EXPECT_EQ(FileStore::DefaultFolder(), fs::path(c.expected));
    }
    // The environment belongs to the whole process, so later tests would see the changes. The loop
    // uses EXPECT, which doesn't return, so a failed case still gets here.
    put("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace engine
