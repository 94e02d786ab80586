/*
 * Covers the play and shot commands from their options to a refused start. The option tests stop
 * at the parsed Command and open nothing. The start tests go further: one calls RunPlay directly,
 * as its bad data folder is turned down before a window is needed, and the other runs the built
 * program as a child process, because it needs an environment without a display. Both work inside
 * a temporary folder.
 */
#include "app/play/play_command.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_options.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// Both streams are dropped, so a refused line shows here just as a Command of kind Exit.
Command Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "hueward");
    std::ostringstream out, err;
    return ParseCommandLine(args, out, err);
}

TEST(PlayOptions, TheFrameCornerAndTheStartUpMeasureAreAskedForByFlags) {
    // The flags stand before and after the other options in different rows, so their place on the
    // line must not matter, and neither may switch on the other.
    const struct {
        std::vector<std::string> args;
        bool showFrameStats;
        bool measureStartup;
    } cases[] = {
        {{}, false, false},
        {{"--fps-overlay", "--level", "2", "--stick-man"}, true, false},
        {{"--measure-startup", "--level", "2", "--stick-man"}, false, true},
        {{"--level", "2", "--stick-man", "--measure-startup", "--fps-overlay"}, true, true},
    };
    for (const auto& c : cases) {
        const Command command = Parse(c.args);
        ASSERT_EQ(command.kind, Command::Kind::Window);
        EXPECT_EQ(command.play.showFrameStats, c.showFrameStats);
        EXPECT_EQ(command.play.measureStartup, c.measureStartup);
        // The empty row gave no level or stick man to check.
        if (c.args.empty()) continue;
        EXPECT_EQ(command.window.content.level, 2);
        EXPECT_TRUE(command.window.content.stickMan);
    }
    // The start-up measure belongs to the window; after `sim` it is refused like an unknown
    // option.
    EXPECT_EQ(Parse({"sim", "--measure-startup"}).kind, Command::Kind::Exit);
}

TEST(ShotOptions, DevicesAndSizes) {
    // Width and height replace their defaults one by one: --width 300 alone gives 300 x 1920. A
    // named device changes the device but leaves the size at 1080 x 1920.
    const struct {
        std::vector<std::string> extra;
        DeviceInfo device;
        glm::ivec2 size;
    } cases[] = {
        {{}, DeviceInfo::custom, {1080, 1920}},
        {{"--width", "540", "--height", "960"}, DeviceInfo::custom, {540, 960}},
        {{"--device", "custom", "--width", "300"}, DeviceInfo::custom, {300, 1920}},
        {{"--device", "iPhone_5_5"}, DeviceInfo::iPhone_5_5, {1080, 1920}},
        {{"--device", "iPhone_6_5"}, DeviceInfo::iPhone_6_5, {1080, 1920}},
        {{"--device", "iPad"}, DeviceInfo::iPad, {1080, 1920}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"shot", "--level", "3", "--at", "12.5", "--out", "x.png", "--seed", "9"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Command command = Parse(args);
        ASSERT_EQ(command.kind, Command::Kind::Shot);
        EXPECT_EQ(command.shot.device, c.device);
        EXPECT_EQ(command.shot.size, c.size);
        EXPECT_EQ(command.shot.level, 3);
        EXPECT_DOUBLE_EQ(command.shot.at, 12.5);
        EXPECT_EQ(command.shot.seed, 9u);
        EXPECT_EQ(command.shot.outFile, "x.png");
    }
}

class PlayStart : public testing::Test {
protected:
    TempFolder temp{"play"};
    // Initialised from `temp`, so it has to be declared after it.
    const fs::path root = temp.path();
};

TEST_F(PlayStart, ADataDirThatIsAFileIsRefusedBeforeAWindowOpens) {
    const fs::path file = root / "plain.txt";
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before RunPlay looks at it.
    std::ofstream(file) << "not a folder";
    GameOptions options;
    options.dataDirectory = file.string();
    std::ostringstream out, err;
    // The same code as for a bad command line, since the fault lies in what the user passed.
    EXPECT_EQ(RunPlay(options, {}, out, err), 2);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos) << err.str();
    // Reading the file back shows that the refusal left it as it was.
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not a folder");
}

TEST_F(PlayStart, WithoutADisplayTheProgramSaysSoAndTouchesNoDataFolder) {
    for (const char* extra : {"", " --measure-startup"}) {
        SCOPED_TRACE(extra);
        const fs::path data = root / "fresh";
        // `env -u` takes both display variables away from the child without touching this process.
        // The program path is a string literal joined at compile time, the quotes keep paths with
        // spaces whole, and 2>&1 is needed because popen reads just the standard output.
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" HUEWARD_PROGRAM "' --data-dir '" +
                                    data.string() + "'" + extra + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = ::pclose(pipe);
        // The exit code has a meaning only after a normal exit, so a child ended by a signal fails
        // here first.
        ASSERT_TRUE(WIFEXITED(status));
        // Code 1 sets a display that is not there apart from the 2 of a refused option.
        EXPECT_EQ(WEXITSTATUS(status), 1) << output;
        EXPECT_NE(output.find("no window could be opened"), std::string::npos) << output;
        EXPECT_NE(output.find("hueward sim"), std::string::npos) << output;
        // The folder did not exist before, so a start that fails must not have created it.
        EXPECT_FALSE(fs::exists(data));
    }
}

}  // namespace
}  // namespace app
