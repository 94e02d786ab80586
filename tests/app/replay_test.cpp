/*
 * Drives recording and replaying through the program's own command line and judges each run by its
 * exit code and its two captured streams. A test records a simulated run to a text file, or writes
 * one by hand, edits it as text where a difference is wanted, and hands it to the replay command.
 * Exit code 0 stands for a run that plays the same, 1 for a readable file that plays otherwise,
 * and 2 for a file or options that are refused. The fixture's streams are shared by all runs of a
 * test, so a run's output has to be checked before the next run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

class Replay : public testing::Test {
protected:
    // Takes the arguments by value because the program's name is put in front of them. Both
    // streams are emptied first, so a check after the call sees this run's output alone.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "hueward");
        out.str("");
        err.str("");
        return RunCommandLine(args, out, err);
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed out. A file of the same name is overwritten, which lets a table of
        // cases reuse one name.
        std::ofstream(root / name) << text;
        return (root / name).string();
    }
    // A file that cannot be opened reads as empty text, so the caller's search for a line fails
    // rather than this helper.
    std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Two levels of level 1 with a timeline's taps (at coordinates that only read back exactly when written so)
    // and the idle bot's presses, recorded.
    std::string Record() {
        const std::string timeline = Write("play.txt", "0.5 tap 540.3 1234.7\n3 tap-spot 1\n4 key space\n");
        const std::string file = (root / "run.replay").string();
        // EXPECT rather than ASSERT, since ASSERT can only be used in a function that returns
        // void. After a failed run the path is still returned and the caller's own checks fail.
        EXPECT_EQ(Run({"sim", "--level", "1", "--levels", "2", "--seed", "3", "--bot", "idle", "--input", timeline,
                       "--record", file}),
                  0)
            << err.str();
        return file;
    }

    // Must stay declared before root, which refers to the path it holds. The running test's name
    // goes into the folder's name, so no two tests of this fixture ask for the same one.
    const TempFolder folder{std::string("replay-") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    const fs::path& root = folder.path();
    std::ostringstream out, err;
};

TEST_F(Replay, ARecordedRunReplaysTheSame) {
    const std::string file = Record();
    const std::string text = Read(file);
    // The leading newline ties each pattern to the start of a line. Inputs are filed by run index
    // from 0 and by frame within that level: at 60 frames a second the tap at 0.5 s is frame 30,
    // found here in the second level too, and the key at 4 s is frame 240. The last pattern stops
    // before the end frame and the state hash, which depend on how the level plays.
    for (const char* line : {"\nseed 3\n", "\nlevel 1\n", "\nlevels 2\n", "\ninput 0 60 press start\n",
                             "\ninput 1 30 tap 540.3 1234.7\n", "\ninput 0 240 key space\n", "\nend 1 1 "})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_EQ(Run({"replay", file}), 0) << err.str();
    EXPECT_NE(out.str().find("all 2 level ends match"), std::string::npos) << out.str();
}

// A changed input or a changed end is caught at the first level that ends otherwise, naming its end's line, the
// level and the frame it ended at.
TEST_F(Replay, ATamperedRunIsCaughtWithItsLevelAndFrame) {
    const std::string recorded = Read(Record());
    struct Case {
        const char* what;
        std::regex from;
        const char* to;
        const char* message;  ///< a pattern of what the replay says
    };
    // Each edit leaves a well-formed file, so only the playing can tell the difference. Moving the
    // skip from frame 120 to 150 stays ahead of the timeline's next input at 180, and "1$1" puts a
    // digit before the end frame, turning 900 into 1900. The file counts levels of the run from 0
    // but the message from 1, so "end 1 1" is reported as level 2 of the run.
    const Case cases[] = {
        {"the first level's countdown skipped later", std::regex("input 0 120 press skip"), "input 0 150 press skip",
         R"(:\d+: level 1 differs at frame \d+ \(level 1 of the run\))"},
        {"the second level's end state", std::regex("(end 1 1 \\d+) [0-9a-f]{16}"), "$1 0123456789abcdef",
         R"(:\d+: level 1 differs at frame \d+ \(level 2 of the run\).*replayed state [0-9a-f]{16})"},
        {"the second level's end frame", std::regex("end 1 1 (\\d+)"), "end 1 1 1$1",
         R"(:\d+: level 1 differs at frame \d+ \(level 2 of the run\): recorded level 1 ending at frame 1\d+)"},
    };
    for (const Case& c : cases) {
        const std::string tampered = std::regex_replace(recorded, c.from, c.to);
        // A pattern that matches nothing returns the text unchanged, and the case would then
        // replay the good recording.
        ASSERT_NE(tampered, recorded) << c.what;
        EXPECT_EQ(Run({"replay", Write("tampered.replay", tampered)}), 1) << c.what << ": " << err.str();
        EXPECT_TRUE(std::regex_search(err.str(), std::regex(c.message))) << c.what << ": " << err.str();
    }
}

// The bots that play a replay again themselves keep their pace in its header, and play it again at that pace.
TEST_F(Replay, ABotsPaceIsRecordedAndPlayedAgain) {
    const struct {
        std::vector<std::string> options;
        const char* line;
        const char* other;  ///< the same line at another pace
    } cases[] = {
        {{"--level", "1", "--bot", "tutorial", "--reaction", "2"}, "reaction 2", "reaction 0"},
        {{"--levels", "3", "--bot", "auto", "--tap-rate", "4"}, "tap-rate 4", "tap-rate 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string file = (root / "paced.replay").string();
        std::vector<std::string> args{"sim", "--seed", "2", "--record", file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run(args), 0) << err.str();
        const std::string recorded = Read(file);
        // Proves the line is there, so the replacement below is sure to change something.
        ASSERT_NE(recorded.find(std::string("\n") + c.line + "\n"), std::string::npos) << recorded;
        EXPECT_EQ(Run({"replay", file}), 0) << err.str();
        const std::string repaced = std::regex_replace(recorded, std::regex(c.line), c.other);
        EXPECT_EQ(Run({"replay", Write("repaced.replay", repaced)}), 1) << "another pace plays otherwise";
    }
}

TEST_F(Replay, ABadFileExitsWithTwoNamingItsLine) {
    const std::string header = "hueward-replay 1\nseed 1\nfps 60\nlevel 1\nlevels 1\nuntil over\nmodes\n";
    using namespace std::string_view_literals;
    struct Case {
        // A view with a length, because some cases hold a NUL byte that would end a plain C
        // string; those carry the sv suffix. In "\0001" the escape takes three octal digits, which
        // gives a NUL followed by the character 1.
        std::string_view text;
        const char* message;
    };
    const Case cases[] = {
        {"", ": empty, not a replay file"},
        {"# nothing but a comment\n{\"seed\": 1}\n", ":2: not a replay file"},
        {"hueward-replay 1\nseed 1\ninput 0 1 press start\n", ":3: input before the header's \"fps\" line"},
        {"hueward-replay 1\nseed x\n", ":2: seed: expected a whole number"},
        {"hueward-replay 1\nseed 1\nseed 2\n", ":3: a second \"seed\" line"},
        {"hueward-replay 1\nuntil sometime\n", ":2: until: expected won, lost, over"},
        {"hueward-replay 1\nmodes \x1b[2J\n", ":2: modes: unknown mode \"\\x1b[2J\""},
        {"hueward-replay 1\nmodes fast\n", ":2: modes: unknown mode \"fast\""},
        {"hueward-replay 1\npace 2\n", ":2: unknown line \"pace\""},
        {"hueward-replay 1\nspeed 3\n", ":2: speed: expected 1 or 2, got \"3\""},
        {"hueward-replay 1\nbot clever\n", ":2: bot: expected none, auto or tutorial, got \"clever\""},
        {"hueward-replay 1\ntap-rate 0\n", ":2: tap-rate: expected 0.5 to 20, got \"0\""},
        {"hueward-replay 1\nreaction soon\n", ":2: reaction: expected 0 to 60, got \"soon\""},
        {"hueward-replay 1\nfps 0\n", ":2: fps: expected 1 to 1000"},
        {"hueward-replay 1\nlevels 1001\n", ":2: levels: expected 1 to 1000"},
        {"hueward-replay 1\nfps 60\0\n"sv, ":2: fps: expected 1 to 1000, got \"60\\x00\""},
        {"HEADER input 1 5 press start\n", ":8: input: RUN must be a level of the run"},
        {"HEADER input \0001 5 press start\n"sv, ":8: input: RUN must be a level of the run from 0, got \"\\x001\""},
        {"HEADER input 0 -5 press start\n", ":8: input: FRAME must be a whole number"},
        {"HEADER input 0 5 press launch\n", ":8: input: press: unknown control \"launch\""},
        {"HEADER input 0 5 tap 1 99999\n", ":8: input: tap: (1, 99999) is off the"},
        {"HEADER input 0 5 hold 2\n", ":8: input: hold: a timeline's, not an input"},
        {"HEADER input 0 9 press start\ninput 0 5 press skip\n", ":9: input: out of order"},
        {"HEADER end 0 1 100 0123\n", ":8: end: HASH must be 16 hexadecimal digits"},
        {"HEADER end 1 1 100 0123456789abcdef\n", ":8: end: expected the end of level 0 of the run"},
        {"HEADER end 0 1 100 0123456789abcdef\ninput 0 5 press start\n", ":9: input: for level 0 of the run, after its end"},
        {"HEADER input 0 5 press start\n", ": 0 level ends recorded for a run of 1 levels"},
    };
    for (const Case& c : cases) {
        std::string text(c.text);
        // Tests for the prefix at position 0 and swaps its seven characters, space included, for
        // the real header.
        if (text.rfind("HEADER ", 0) == 0) text = header + text.substr(7);
        const std::string file = Write("bad.replay", text);
        EXPECT_EQ(Run({"replay", file}), 2) << c.text;
        // The message has to follow the file's path directly, but may run on after the part given
        // here.
        EXPECT_NE(err.str().find(file + c.message), std::string::npos) << c.text << "\n" << err.str();
    }
    EXPECT_EQ(Run({"replay", (root / "missing.replay").string()}), 2);
    EXPECT_NE(err.str().find("missing.replay"), std::string::npos) << err.str();
    // A folder can be named where a file is expected, and is refused with the same code as a
    // missing file.
    EXPECT_EQ(Run({"replay", root.string()}), 2);
    EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
}

TEST_F(Replay, ARecordedRunDoesNotPlayWithStoredProgress) {
    EXPECT_EQ(Run({"sim", "--bot", "idle", "--data-dir", root.string(), "--record", (root / "r.replay").string()}), 2);
    EXPECT_NE(err.str().find("--record: a recorded run plays on fresh progress"), std::string::npos) << err.str();
    // The refusal leaves no recording behind.
    EXPECT_FALSE(fs::exists(root / "r.replay"));
}

}  // namespace
}  // namespace app
