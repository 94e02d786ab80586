/*
 * Runs the command line inside the test process, with string streams for its output, and checks
 * the exit code, the text and what is left on disk. Each test gets its own temporary root holding
 * a data folder, made in SetUp and removed in TearDown. Run clears both streams first, so out and
 * err hold the latest run's text.
 */
#include "app/command_line.hpp"

#include "app/read_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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
        // The process id and test name keep tests that run at the same time in separate folders.
        root = fs::temp_directory_path() / ("hueward-cli-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that was cut short may already be
        // here.
        fs::remove_all(root);
        data = root / "data";
        fs::create_directories(data);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test runs.
        std::ofstream(data / "settings.json") << "{\"level\": 4, \"money\": 300}";
    }
    void TearDown() override { fs::remove_all(root); }

    int Run(std::vector<std::string> args) {
        // The program name goes first, as in argv.
        args.insert(args.begin(), "hueward");
        out.str("");
        err.str("");
        return RunCommandLine(args, out, err);
    }

    // Maps relative paths to file contents, so comparing two snapshots shows added, removed and
    // changed files alike.
    std::map<std::string, std::string> Snapshot(const fs::path& folder) const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[fs::relative(entry.path(), folder).string()] = text.str();
        }
        return files;
    }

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
    // A valid timeline, so that the unwritable trace path is the fault that gets reported.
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
    // Opening a FIFO for reading normally waits for a writer, and none comes here: a run that
    // simply opened it would hang. Reading /dev/zero to its end would not finish either.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path large = Write("large.txt", "");
    // One byte over the limit is the smallest size that must be refused. Resizing gives the file
    // its length without writing the contents out.
    fs::resize_file(large, kInputFileLimit + 1);
    const fs::path zeroLink = root / "zero-link";
    // The expected reason names what the link points to, not the link.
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
        // Compares the whole error output, so an extra line fails the test too.
        EXPECT_EQ(err.str(), "hueward: --input: cannot read " + c.input.string() + ": " + c.reason + "\n");
    }
}

TEST_F(CommandLine, AFaultNeverMakesTheDataFolder) {
    // Not created here, so if the folder exists after the run, the run made it.
    const fs::path fresh = root / "fresh";
    EXPECT_EQ(Run({"sim", "--bot", "clever", "--data-dir", fresh.string()}), 2);
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(CommandLine, ADataDirThatIsAFileIsRefused) {
    const fs::path file = Write("plain.txt", "not a folder");
    EXPECT_EQ(Run({"sim", "--data-dir", file.string()}), 2);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos);
    // Reads the file back to show that the refused run did not overwrite it.
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not a folder");
}

TEST_F(CommandLine, SimPlaysTheStoredLevelOfTheDataFolder) {
    EXPECT_EQ(Run({"sim", "--until", "2", "--data-dir", data.string()}), 0) << err.str();
    // rfind from position 0 finds the text only at the very start, so this checks a prefix and
    // leaves the rest of the line open.
    EXPECT_EQ(out.str().rfind("level 4 (layout 4): undecided after 2.0 s; money 150;", 0), 0u) << out.str();
}

TEST_F(CommandLine, SimWithoutADataDirUsesAFreshMemoryStore) {
    EXPECT_EQ(Run({"sim", "--until", "1", "--report", "json"}), 0) << err.str();
    // parse throws on anything but one JSON document, so other text mixed into the output fails
    // the test.
    const auto report = nlohmann::json::parse(out.str());
    // Level 1 and money 0 differ from the 4 and 300 in the fixture's settings file, so a run that
    // read that file would show.
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["stored"]["level"], 1);
    EXPECT_EQ(report["stored"]["money"], 0);
    EXPECT_EQ(report["outcome"], "none");
}

}  // namespace
}  // namespace app
