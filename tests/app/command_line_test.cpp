/*
 * Plays whole command lines in-process through RunCommandLine and checks three things: the exit
 * status, the text on the two streams, and what is left in the data folder. The fixture gives each
 * test a root folder with data/settings.json in it. Run empties out and err before it fills them,
 * so a test reads there what its latest run printed. StoredIn reads the progress on disk and
 * LastStored the progress a report claims, so that the two can be held against each other. Several
 * cases lean on POSIX calls and on device and /proc files.
 */
#include "app/command_line.hpp"

#include "app/read_file.hpp"
#include "platform/store/file_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// A player's data folder holding a settings file, and a folder for the test's own files.
class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps apart test programs running at the same time, the test's name the
        // tests within one program.
        root = fs::temp_directory_path() / ("hueward-cli-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a run that was killed may have left a folder of this
        // very name.
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(data);
        // The stream is a temporary: it is flushed and closed at the end of the statement, before
        // a command opens the file.
        std::ofstream(data / "settings.json") << "{\"level\": 4, \"money\": 300}";
    }
    void TearDown() override { fs::remove_all(root); }

    // Puts the program's name first, as RunCommandLine takes the arguments in argv's order, and
    // returns its exit status.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "hueward");
        out.str("");
        err.str("");
        return RunCommandLine(args, out, err);
    }

    // Maps each path below folder, relative to it, to its bytes. Two equal snapshots mean that no
    // entry was added, removed, renamed or given other contents; times and permissions are not
    // compared.
    std::map<std::string, std::string> Snapshot(const fs::path& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            // An entry without bytes inserts nothing and only sets text's failbit, so it maps to
            // an empty string and its name still counts.
            text << in.rdbuf();
            files[fs::relative(entry.path(), folder).string()] = text.str();
        }
        return files;
    }

    // Makes the file in root, beside the data folder and not in it, so a snapshot of data does not
    // see it. The file is closed on return and can be resized or read at once.
    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(root / name) << text;
        return root / name;
    }

    fs::path root;
    fs::path data;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CommandLine, FaultsExitWithTwoAndLeaveTheDataFolderUntouched) {
    const std::string timeline = Write("bad.txt", "1 press start\n2 tap 10\n").string();
    // This timeline is well formed, which leaves the missing folder of the trace as the one thing
    // to refuse.
    const std::string goodTimeline = Write("good.txt", "1 press start\n").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"sim", "--input", timeline}, timeline + ":2: \"tap\" takes X Y"},
        {{"sim", "--input", (root / "missing.txt").string()}, "--input: cannot read"},
        {{"sim", "--bot", "clever"}, "--bot"},
        {{"sim", "--until", "never"}, "--until"},
        {{"sim", "--input", goodTimeline, "--trace", (root / "no-such-folder" / "t.jsonl").string()},
         "--trace: cannot write"},
    };
    // Taken once, before the loop: every case is compared with the folder as it was before the
    // first of them.
    const auto before = Snapshot(data);
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data.string()});
        EXPECT_EQ(Run(args), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(Snapshot(data), before) << c.message;
    }
}

TEST_F(CommandLine, AnInputThatIsNoSmallRegularFileIsRefusedAtOnce) {
    const fs::path fifo = root / "fifo";
    // Nobody opens this FIFO for writing, so a command that opened it for a blocking read would
    // hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path large = Write("large.txt", "");
    // One byte above the limit, made by stretching an empty file instead of writing megabytes.
    fs::resize_file(large, kInputFileLimit + 1);
    const fs::path zeroLink = root / "zero-link";
    // A link is judged by what it leads to: the expected message has the link's own path but the
    // device's kind.
    fs::create_symlink("/dev/zero", zeroLink);
    const struct {
        fs::path input;
        std::string reason;
    } cases[] = {
        {"/dev/zero", "is a character device, not a regular file"},
        {zeroLink, "is a character device, not a regular file"},
        {fifo, "is a FIFO, not a regular file"},
        {root, "is a folder, not a regular file"},
        {large, "is larger than 4 MB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"sim", "--input", c.input.string(), "--data-dir", data.string()}), 2) << c.input;
        // The whole of the error text is compared, so a second line or a different prefix fails
        // too.
        EXPECT_EQ(err.str(), "hueward: --input: cannot read " + c.input.string() + ": " + c.reason + "\n");
    }
}

// The folder does not exist beforehand, so the refusal has to come before anything creates it.
TEST_F(CommandLine, AFaultNeverMakesTheDataFolder) {
    const fs::path fresh = root / "fresh";
    EXPECT_EQ(Run({"sim", "--bot", "clever", "--data-dir", fresh.string()}), 2);
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(CommandLine, ADataDirThatIsAFileIsRefused) {
    const fs::path file = Write("plain.txt", "not a folder");
    EXPECT_EQ(Run({"sim", "--data-dir", file.string()}), 2);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos);
    // Reads the file back, since a refusal must also leave its text alone.
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not a folder");
}

TEST_F(CommandLine, SimPlaysTheStoredLevelOfTheDataFolder) {
    EXPECT_EQ(Run({"sim", "--until", "2", "--data-dir", data.string()}), 0) << err.str();
    // The arguments name no level, so the 4 must come from settings.json. Searching backwards from
    // position 0 matches at the start of the output and nowhere else. The level shows 150 in money
    // where 300 is stored.
    EXPECT_EQ(out.str().rfind("level 4 (layout 4): undecided after 2.0 s; money 150;", 0), 0u) << out.str();
}

// Parses without exceptions: a missing file or broken JSON gives a discarded value, which equals
// no expected object.
nlohmann::json StoredIn(const fs::path& folder) {
    std::ifstream in(folder / "settings.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// The last report line's "stored" object.
nlohmann::json LastStored(const std::string& reports) {
    std::istringstream lines(reports);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    // Indexing an object that lacks the key adds a null, which then fails the caller's comparison.
    // Text that does not parse gives a discarded value, and indexing that throws.
    return nlohmann::json::parse(last, nullptr, false)["stored"];
}

// With level 40 stored, winning level 1, or three levels from 1 on, must leave both numbers alone.
// Winning level 40 itself stores 41 and banks new money.
TEST_F(CommandLine, AChosenLevelBelowTheStoredOneNeverLowersTheStoredProgress) {
    const struct {
        std::vector<std::string> args;
        bool raises;  ///< whether the run's wins go above the stored level 40
    } cases[] = {
        {{"--level", "1"}, false},
        {{"--level", "1", "--levels", "3"}, false},
        {{"--level", "40"}, true},
    };
    for (const auto& c : cases) {
        // Written afresh for each case, so that no case starts from what the one before it saved.
        std::ofstream(data / "settings.json", std::ios::trunc) << "{\"level\": 40, \"money\": 5000}";
        std::vector<std::string> args = {"sim", "--bot", "auto", "--report", "json", "--data-dir", data.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        const nlohmann::json stored = StoredIn(data);
        // The report must agree with the disk whether or not the run raised anything.
        EXPECT_EQ(LastStored(out.str())["level"], stored["level"]) << out.str();
        EXPECT_EQ(LastStored(out.str())["money"], stored["money"]) << out.str();
        if (c.raises) {
            EXPECT_EQ(stored["level"], 41) << out.str();
            EXPECT_NE(stored["money"], 5000) << "the money banked with level 41";
        } else {
            EXPECT_EQ(stored, (nlohmann::json{{"level", 40}, {"money", 5000}})) << out.str();
        }
    }
}

// The first copy of the game on a data folder saves there; a second one plays what is saved and saves nothing.
TEST_F(CommandLine, ASecondCopyOnTheDataFolderPlaysButSavesNothing) {
    std::ofstream(data / "settings.json", std::ios::trunc) << "{\"level\": 1, \"money\": 0}";
    // Over ready the child says that it has the folder open, and over go the parent lets it save.
    // Each pipe carries one byte, and the blocking reads put the two processes in order without
    // sleeps.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first copy: it has the folder open, and saves its progress once the second has played.
        engine::FileStore store(data);
        char byte = 1;
        // _exit skips destructors and exit handlers, so the child never reaches the fixture's
        // TearDown, which would delete the folder under the parent. Status 3 means that the
        // handshake broke, 4 that the save failed.
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(3);
        store.SetInt("level", 9);
        store.SetInt("money", 800);
        ::_exit(store.Save() ? 0 : 4);
    }
    char byte = 0;
    // Waits until the child holds the folder; a run started earlier might get it first.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    // Status 1 is for a run that played but could not keep its progress; refused arguments give 2.
    EXPECT_EQ(Run({"sim", "--levels", "2", "--bot", "auto", "--report", "json", "--data-dir", data.string()}), 1);
    EXPECT_NE(err.str().find("progress was not saved to " + data.string() +
                             ": another copy of the game has that folder open"),
              std::string::npos)
        << err.str();
    EXPECT_NE(out.str().find("\"outcome\":\"won\""), std::string::npos) << "it plays: " << out.str();
    EXPECT_EQ(LastStored(out.str())["level"], 1) << "the report says what is stored: " << out.str();
    // The first copy has not saved yet, so a change on disk here could only come from the second.
    EXPECT_EQ(StoredIn(data), (nlohmann::json{{"level", 1}, {"money", 0}}));

    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int status = 0;
    // Once the child is reaped its hold on the folder is gone too, which the last run below relies
    // on.
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(StoredIn(data), (nlohmann::json{{"level", 9}, {"money", 800}})) << "the first copy's progress";
    for (const int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

    EXPECT_EQ(Run({"sim", "--level", "9", "--until", "1", "--data-dir", data.string()}), 0) << err.str();
    EXPECT_EQ(err.str().find("another copy"), std::string::npos) << "the folder is free once the first copy is gone";
}

// /proc/self/mem fails with an I/O error as it is read, even for root.
TEST_F(CommandLine, ASettingsFileThatCannotBeReadIsLeftAsItIsAndNothingIsSaved) {
    std::ofstream(data / "settings.json.bak") << "{\"level\": 3, \"money\": 100}";
    fs::remove(data / "settings.json");
    fs::create_symlink("/proc/self/mem", data / "settings.json");
    // Opens the settings and presses sound, so that the run has a change it would want to save.
    const fs::path toggles = Write("toggles.txt", "0.2 press settings\n1.2 press sound\n");
    EXPECT_EQ(Run({"sim", "--until", "2", "--input", toggles.string(), "--report", "json", "--data-dir",
                   data.string()}),
              1);
    EXPECT_NE(err.str().find("its settings file could not be read"), std::string::npos) << err.str();
    EXPECT_EQ(LastStored(out.str())["level"], 3) << "the last good copy is what is kept: " << out.str();
    // A save that renamed a new file over this name would leave a regular file in place of the
    // link.
    EXPECT_TRUE(fs::is_symlink(data / "settings.json"));
    EXPECT_EQ(fs::read_symlink(data / "settings.json"), "/proc/self/mem");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename().string());
    // The order of a directory listing is unspecified. The exact list shows that no temporary or
    // extra copy stays behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json", "settings.json.bak"}));
}

TEST_F(CommandLine, StoredValuesTheGameCannotReachAreDamagedAndTheLastGoodCopyIsPlayed) {
    using namespace std::string_literals;
    // The levels are above 1000000 or below 1, the money is negative, or bytes follow the object.
    // The s suffix keeps the last text's full length; as a plain literal it would end at the \0
    // and be a sound file.
    const std::string cases[] = {
        "{\"level\": 2147483647, \"money\": 10}",
        "{\"level\": 1000001}",
        "{\"level\": 0}",
        "{\"level\": 6, \"money\": -1000}",
        "{\"level\": 6, \"money\": 10}\0garbage"s,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::ofstream(data / "settings.json", std::ios::trunc | std::ios::binary) << text;
        // Both files are rewritten for each case, so the level 3 and the money 50 expected below
        // come from this copy and its 100.
        std::ofstream(data / "settings.json.bak", std::ios::trunc) << "{\"level\": 3, \"money\": 100}";
        ASSERT_EQ(Run({"sim", "--until", "1", "--report", "json", "--data-dir", data.string()}), 0) << err.str();
        const auto report = nlohmann::json::parse(out.str(), nullptr, false);
        EXPECT_EQ(report["level"], 3) << out.str();
        EXPECT_EQ(report["money"], 50) << out.str();
    }
}

// A folder in which no file can be made, even by root: every save fails.
TEST_F(CommandLine, SavesThatFailAreReportedAsNotStoredAndFailTheRun) {
    // The level is won, yet the status is 1 and the report keeps level 1 and money 0, which is
    // what the store still holds.
    EXPECT_EQ(Run({"sim", "--level", "1", "--bot", "auto", "--report", "json", "--data-dir", "/proc/self"}), 1);
    EXPECT_NE(err.str().find("progress was not saved to /proc/self"), std::string::npos) << err.str();
    const auto report = nlohmann::json::parse(out.str(), nullptr, false);
    EXPECT_EQ(report["outcome"], "won") << out.str();
    EXPECT_EQ(report["stored"]["level"], 1) << out.str();
    EXPECT_EQ(report["stored"]["money"], 0) << out.str();
}

// A stream that takes nothing, as standard output on a full disk.
class FullDisk : public std::streambuf {
protected:
    // With no buffer set, single characters come to overflow and longer text to xsputn. Refusing
    // both makes the ostream set its badbit, which is how a caller can tell.
    int overflow(int) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST_F(CommandLine, OutputThatCannotBeWrittenFailsTheRunAndNamesWhere) {
    // /dev/full opens like any file and fails when data is written out, so these cases get past
    // the opening that stops a trace in a missing folder.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"sim", "--until", "1", "--trace", "/dev/full"}, "hueward: --trace: cannot write /dev/full"},
        {{"sim", "--until", "1", "--record", "/dev/full"}, "hueward: --record: cannot write /dev/full"},
        {{"sim", "--monkey", "1", "--events", "20", "--trace", "/dev/full"}, "hueward: --trace: cannot write /dev/full"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    FullDisk full;
    std::ostream nowhere(&full);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"hueward", "sim", "--until", "1"},
                                                std::vector<std::string>{"hueward", "sim", "--help"}}) {
        // Run would print to out, so these cases call RunCommandLine themselves and have to empty
        // err by hand.
        err.str("");
        EXPECT_EQ(RunCommandLine(args, nowhere, err), 2) << args[1];
        EXPECT_NE(err.str().find("hueward: cannot write to standard output"), std::string::npos) << err.str();
    }
}

TEST_F(CommandLine, AnEmptyDataDirIsRefused) {
    const fs::path here = fs::current_path();
    // An empty path could end up meaning the current folder, so the test moves into root, where a
    // stray file would show in the snapshot.
    fs::current_path(root);
    const auto before = Snapshot(root);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"sim", "--until", "1", "--data-dir", ""}, std::vector<std::string>{"--data-dir", ""}}) {
        EXPECT_EQ(Run(args), 2) << args[0];
        EXPECT_NE(err.str().find("--data-dir: an empty name is no folder"), std::string::npos) << err.str();
    }
    EXPECT_EQ(Snapshot(root), before);
    // The working folder belongs to the whole process: it is put back before TearDown removes
    // root, and for the tests that follow.
    fs::current_path(here);
}

// The data folder from SetUp is not passed, so its level 4 and money 300 must not show; a new
// store reports level 1 and money 0.
TEST_F(CommandLine, SimWithoutADataDirUsesAFreshMemoryStore) {
    EXPECT_EQ(Run({"sim", "--until", "1", "--report", "json"}), 0) << err.str();
    const auto report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["stored"]["level"], 1);
    EXPECT_EQ(report["stored"]["money"], 0);
    EXPECT_EQ(report["outcome"], "none");
}

}  // namespace
}  // namespace app
