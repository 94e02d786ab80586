#include "platform/store/file_store.hpp"

#include "platform/core/log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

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
        folder = fs::temp_directory_path() /
                 ("hueward-store-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "settings.json";
        backup = folder / "settings.json.bak";
    }
    void TearDown() override { fs::remove_all(folder); }

    // The damaged copies of a file set aside so far, oldest first (names sort by the time in them).
    std::vector<fs::path> DamagedCopies(const std::string& of) const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(of + ".damaged-", 0) == 0) copies.push_back(entry.path());
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    fs::path OnlyDamagedCopy(const std::string& of) const {
        const std::vector<fs::path> copies = DamagedCopies(of);
        EXPECT_EQ(copies.size(), 1u) << of;
        return copies.empty() ? fs::path() : copies[0];
    }

    // Leaves settings.json with the given level, and settings.json.bak with the level saved before it.
    void SaveLevels(int before, int last) {
        FileStore store(folder);
        store.SetInt("level", before);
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
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FileStoreTest, MissingFoldersAreMade) {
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
    EXPECT_EQ(again.GetInt("sound", 1), 0);
    EXPECT_EQ(again.GetInt("vibration", 1), 1);
    EXPECT_EQ(nlohmann::json::parse(ReadText(file)), (nlohmann::json{{"level", 4}, {"money", 600}, {"sound", 0}}));
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

TEST_F(FileStoreTest, UnsavedValuesAreNotWritten) {
    {
        FileStore store(folder);
        store.SetInt("level", 2);
        ASSERT_TRUE(store.Save());
        store.SetInt("level", 3);
    }
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 2);
}

TEST_F(FileStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
    FileStore store(folder);
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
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
    const Case cases[] = {
        {"{\"level\": 9", "not valid JSON"},
        {"", "not valid JSON"},
        {"[9]", "top level is an array"},
        {"{\"level\": \"9\"}", "key \"level\" is a string"},
        {"{\"level\": 9, \"money\": 1.5}", "key \"money\" is a fraction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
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
        EXPECT_EQ(nlohmann::json::parse(ReadText(backup)), (nlohmann::json{{"level", 2}}));
        const FileStore again(folder);
        EXPECT_EQ(again.GetInt("level", 1), 2);
        EXPECT_EQ(again.GetInt("money", 0), 50);
    }
}

TEST_F(FileStoreTest, BothDamagedStartFromDefaultsNamingEachFile) {
    SaveLevels(2, 3);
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
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_EQ(FileStore(folder).GetInt("level", 0), 1);
}

TEST_F(FileStoreTest, MissingFileFallsBackToBackup) {
    SaveLevels(2, 3);
    fs::remove(file);
    Log::StartCapture();
    const FileStore store(folder);
    const std::string log = Joined(Log::StopCapture());
    EXPECT_EQ(store.GetInt("level", 1), 2);
    EXPECT_NE(log.find("missing"), std::string::npos) << log;
}

TEST_F(FileStoreTest, AFolderInPlaceOfTheFileIsSetAsideLikeADamagedOne) {
    fs::create_directories(file / "inside");
    Log::StartCapture();
    FileStore store(folder);
    const std::string log = Joined(Log::StopCapture());
    EXPECT_NE(log.find(file.string() + ": is a folder, not a regular file"), std::string::npos) << log;
    store.SetInt("level", 5);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_directory(OnlyDamagedCopy("settings.json") / "inside"));
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 5);
}

TEST_F(FileStoreTest, AFileThatIsNoSmallRegularFileIsNotReadAndFallsBack) {
    enum class Put { ZeroLink, UrandomLink, Fifo, Large };
    const auto put = [](const fs::path& at, Put what) {
        switch (what) {
            case Put::ZeroLink: fs::create_symlink("/dev/zero", at); break;
            case Put::UrandomLink: fs::create_symlink("/dev/urandom", at); break;
            case Put::Fifo: ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); break;
            case Put::Large: WriteText(at, "{\"level\": 2" + std::string(70000, ' ') + "}"); break;
        }
    };
    const struct {
        Put file;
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
    FileStore store(impossible);
    store.SetInt("level", 2);
    const bool saved = store.Save();
    const std::string log = Joined(Log::StopCapture());
    EXPECT_FALSE(saved);
    EXPECT_EQ(store.GetInt("level", 1), 2);
    EXPECT_NE(log.find("cannot save " + (impossible / "settings.json").string()), std::string::npos) << log;
    EXPECT_EQ(ReadText(folder / "blocker"), "a file");
}

TEST_F(FileStoreTest, FailedSaveKeepsTheFileSavedBefore) {
    SaveLevels(2, 3);
    const std::string before = ReadText(file);
    const std::string backupBefore = ReadText(backup);
    bool renamesFail = true;
    StoreFileCalls calls = StoreFileCalls::System();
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
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));

    renamesFail = false;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(FileStore(folder).GetInt("level", 1), 4);
}

TEST_F(FileStoreTest, LeftoversInTheWayOfASaveAreClearedOrSteppedAround) {
    const fs::path outside = folder / "outside.txt";
    const struct {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"a folder at the temporary file",
         [&] { fs::create_directories(folder / "settings.json.tmp" / "inside"); }},
        {"a folder at the backup's temporary file",
         [&] { fs::create_directories(folder / "settings.json.bak.tmp" / "inside"); }},
        {"a link at the temporary file", [&] { fs::create_symlink(outside, folder / "settings.json.tmp"); }},
        {"a folder at the backup", [&] {
             fs::remove(backup);
             fs::create_directories(backup / "inside");
         }},
        {"a folder where the old damaged copy went, beside a damaged file", [&] {
             fs::create_directories(folder / "settings.json.damaged" / "inside");
             WriteText(file, "{\"level\": ");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        SaveLevels(2, 3);
        WriteText(outside, "not ours");
        c.leave();
        FileStore store(folder);
        store.SetInt("money", 9);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(store.Save()) << "and every save after it";
        const FileStore again(folder);
        EXPECT_EQ(again.GetInt("money", 0), 9);
        EXPECT_EQ(ReadText(outside), "not ours");
        EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
        EXPECT_FALSE(fs::exists(folder / "settings.json.bak.tmp"));
    }
}

TEST_F(FileStoreTest, TheNewestDamagedCopiesAreKeptWithTheirTime) {
    constexpr int kDamaged = FileStore::kKeptDamagedCopies + 2;
    for (int i = 0; i < kDamaged; ++i) {
        WriteText(file, "damaged " + std::to_string(i));
        FileStore store(folder);
        store.SetInt("level", i);
        ASSERT_TRUE(store.Save());
    }
    const std::vector<fs::path> copies = DamagedCopies("settings.json");
    ASSERT_EQ(copies.size(), std::size_t{FileStore::kKeptDamagedCopies});
    std::vector<std::string> texts;
    for (const fs::path& copy : copies) {
        EXPECT_TRUE(std::regex_match(copy.filename().string(),
                                     std::regex(R"(settings\.json\.damaged-\d{8}T\d{6}Z(-\d+)?)")))
            << copy;
        texts.push_back(ReadText(copy));
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"damaged 2", "damaged 3", "damaged 4"}));
}

TEST(FileStoreFolderTest, DefaultFolderFollowsTheDataHome) {
    struct Case { const char* dataHome; const char* home; const char* expected; };
    const Case cases[] = {
        {"/data", "/home/ana", "/data/hueward"},
        {"", "/home/ana", "/home/ana/.local/share/hueward"},
        {nullptr, "/home/ana", "/home/ana/.local/share/hueward"},
    };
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
    put("XDG_DATA_HOME", dataHome ? dataHome->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
}  // namespace engine
