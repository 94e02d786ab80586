/*
 * Checks the shot command in two ways: the built program is run through a shell, for its exit
 * status, output and PNG, and RunCommandLine is called in this process for options that must be
 * refused. Tests that need a picture ask GpuAvailable first and skip without a context; the
 * no-display and bad-option tests run regardless. Each test has its own temporary folder, so a
 * file found at the output path was written by the command under test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/shot/offscreen_renderer.hpp"
#include "content/layouts/stage.hpp"
#include "tests/render/game_picture.hpp"
#include "tests/render/png_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace app::test {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    // Not an exit code a process can give, so it marks a pipe that did not open or a shell that
    // did not exit normally.
    int status = -1;
    std::string output;
};

// Runs the program with a shell command line's arguments; stdout and stderr together.
ProgramRun RunProgram(const std::string& arguments, const std::string& environment = "") {
    // The environment text goes in front of the program, so an "env -u NAME" prefix starts it
    // without that variable. Arguments reach the shell as they are, which is why callers put
    // quotes around paths.
    const std::string command = environment + " '" HUEWARD_PROGRAM "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    // A longer line arrives in pieces, which appending joins again.
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // Called once the output has been read to its end. It returns a wait status, not the exit
    // code, hence the decoding below.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool GpuAvailable() {
    // The world and renderer are temporary and gone before the program under test starts.
    engine::World world;
    return OffscreenRenderer(world).isReady();
}

class ShotCommand : public testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the program reads it.
        std::ofstream(folder / name) << text;
        return folder / name;
    }

    TempFolder temp{"shot-cmd"};
    const fs::path folder = temp.path();
};

TEST_F(ShotCommand, IPadPictureOfLevelOneFromTheProgram) {
    if (!GpuAvailable()) GTEST_SKIP() << kNoContext;
    const fs::path out = folder / "ipad.png";
    const ProgramRun run = RunProgram("shot --level 1 --at 1 --device iPad --out '" + out.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("2048 x 2732"), std::string::npos) << run.output;
    const engine::RenderTexture picture = ReadPng(out);
    EXPECT_EQ(picture.width, 2048);
    EXPECT_EQ(picture.height, 2732);
}

TEST_F(ShotCommand, ACustomSizeAndATimelineFromTheProgram) {
    if (!GpuAvailable()) GTEST_SKIP() << kNoContext;
    const fs::path timeline = Write("play.txt", "1 press start\n2 press skip\n");
    const fs::path out = folder / "wave.png";
    const ProgramRun run = RunProgram("shot --level 1 --at 4 --input '" + timeline.string() +
                                      "' --width 540 --height 960 " + "--out '" + out.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::RenderTexture picture = ReadPng(out);
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
    // Minions of the wave are on the road.
    const int red = Count(picture, {{0, 0}, {540, 960}},
                          [](glm::vec4 c) { return c.r > 0.5f && c.r > c.g + 0.3f && c.r > c.b + 0.3f; });
    // At Count's default step of 2 this is over 50 of 270 x 480 = 129600 samples.
    EXPECT_GT(red, 50);
}

// A landscape picture is what a window of its size shows: the game in a 3 : 4 frame across the middle, plain bars
// either side.
TEST_F(ShotCommand, ALandscapePictureShowsThePortraitFrameBetweenBars) {
    if (!GpuAvailable()) GTEST_SKIP() << kNoContext;
    const fs::path out = folder / "landscape.png";
    const ProgramRun run = RunProgram("shot --level 1 --at 1 --width 640 --height 512 --out '" + out.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::RenderTexture picture = ReadPng(out);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 512);
    const auto isBar = [](glm::vec4 c) {
        // Allows a channel to be one 8-bit level off through rounding, but not two. Alpha is
        // compared as well.
        return glm::all(glm::lessThan(glm::abs(c - content::kFrameBarColor), glm::vec4(1.5f / 255)));
    };
    // Rectangles are a corner and a size. At 512 high a 3 : 4 frame is 384 wide, which leaves (640
    // - 384) / 2 = 128 for each bar.
    const engine::Rect left{{0, 0}, {128, 512}}, frame{{128, 0}, {384, 512}}, right{{512, 0}, {128, 512}};
    const int barPixels = 64 * 256;  // a bar, every second pixel each way
    EXPECT_EQ(Count(picture, left, isBar), barPixels);
    EXPECT_EQ(Count(picture, right, isBar), barPixels);
    // Together with the full bars this fixes the frame's edges: a frame drawn too narrow would let
    // bar colour in here, one too wide would take pixels from the bars.
    EXPECT_EQ(Count(picture, frame, isBar), 0);
}

TEST_F(ShotCommand, WithoutADisplayItSaysSoAndExitsWithOne) {
    const fs::path out = folder / "none.png";
    const ProgramRun run =
        RunProgram("shot --level 1 --at 1 --out '" + out.string() + "'", "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no display to draw with"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ShotCommand, BadOptionsExitWithTwoBeforeAnythingIsPlayed) {
    const std::string out = (folder / "bad.png").string();
    const std::string badTimeline = Write("bad.txt", "1 press start\n2 tap 10\n").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--level", "1", "--at", "1", "--device", "iPod", "--out", out}, "--device: expected custom"},
        {{"--level", "1", "--at", "1", "--device", "iPad", "--width", "100", "--out", out}, "--width and --height"},
        {{"--level", "1", "--at", "1"}, "--out is required"},
        {{"--level", "1", "--out", out}, "--at is required"},
        {{"--at", "1", "--out", out}, "--level is required"},
        {{"--level", "1", "--at", "-1", "--out", out}, "--at"},
        {{"--level", "0", "--at", "1", "--out", out}, "--level"},
        {{"--level", "1", "--at", "1", "--width", "0", "--out", out}, "--width"},
        {{"--level", "1", "--at", "1", "--input", (folder / "missing.txt").string(), "--out", out},
         "--input: cannot read"},
        {{"--level", "1", "--at", "1", "--input", badTimeline, "--out", out}, badTimeline + ":2: \"tap\" takes X Y"},
        {{"--level", "1", "--at", "1", "--out", (folder / "no-such-folder" / "x.png").string()}, "--out: no folder"},
    };
    // Each case has one thing wrong, and its message is a fragment that has to appear somewhere in
    // the error text.
    for (const auto& c : cases) {
        std::vector<std::string> args = {"hueward", "shot"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream outText, errText;
        EXPECT_EQ(RunCommandLine(args, outText, errText), 2) << c.message;
        EXPECT_NE(errText.str().find(c.message), std::string::npos) << errText.str();
        // Status 2 alone would not show that the command stopped before drawing; the absent
        // picture does.
        EXPECT_FALSE(fs::exists(out)) << c.message;
    }
}

}  // namespace
}  // namespace app::test
