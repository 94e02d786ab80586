#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/command_options.hpp"
#include "tests/support/temp_folder.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

// What one `hueward sim` printed and wrote.
struct SimRun {
    int status = -1;
    std::string reports;  ///< --report json
    std::string trace;
    std::string record;
    std::string errors;
};

class PauseAndSpeed : public testing::Test {
protected:
    SimRun Sim(const std::string& name, std::vector<std::string> args, const std::string& timeline = "") {
        const fs::path base = folder.path() / name;
        args.insert(args.begin(), {"hueward", "sim"});
        for (const std::string& extra : {std::string("--report"), std::string("json"), std::string("--trace"),
                                         base.string() + ".trace", std::string("--record"), base.string() + ".replay"})
            args.push_back(extra);
        if (!timeline.empty()) {
            std::ofstream(base.string() + ".txt") << timeline;
            args.push_back("--input");
            args.push_back(base.string() + ".txt");
        }
        std::ostringstream out, err;
        SimRun run;
        run.status = RunCommandLine(args, out, err);
        run.reports = out.str();
        run.errors = err.str();
        run.trace = Read(base.string() + ".trace");
        run.record = Read(base.string() + ".replay");
        return run;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The frames each level of a recorded run took, from its end lines.
    static std::vector<int> EndFrames(const std::string& record) {
        std::vector<int> frames;
        const std::regex end("\nend [0-9]+ [0-9]+ ([0-9]+) ");
        for (auto it = std::sregex_iterator(record.begin(), record.end(), end); it != std::sregex_iterator(); ++it)
            frames.push_back(std::stoi((*it)[1]));
        return frames;
    }
    // The frame the recorded input acted at, for the first input line that ends with action.
    static int InputFrame(const std::string& record, const std::string& action) {
        std::smatch found;
        const std::regex input("\ninput 0 ([0-9]+) " + action + "\n");
        return std::regex_search(record, found, input) ? std::stoi(found[1]) : -1;
    }

    const TempFolder folder{std::string("pause-") + testing::UnitTest::GetInstance()->current_test_info()->name()};
};

struct PausedRun {
    const char* what;
    std::vector<std::string> args;
    std::string timeline;  ///< played by both runs
    std::string pauses;    ///< added to the second run's
    int heldFrames;        ///< the pauses' frames
    const char* outcome;
};

// A pause changes nothing but the frames it holds: the same reports (seconds of game time included) and the same
// trace of every frame that plays, whenever it comes, however long it lasts and whoever plays.
TEST_F(PauseAndSpeed, ARunWithPausesEndsAsTheSameRunWithout) {
    const std::string money = "0.5 key space\n";  // for the bot to build with on a level played first
    const PausedRun cases[] = {
        {"in the countdown", {"--level", "2", "--bot", "idle"}, "", "3 press pause\n3 hold 2\n3 press resume\n", 120,
         "lost"},
        {"mid-wave, twice",
         {"--level", "4"},
         "1 press start\n",
         "15 press pause\n15 hold 1\n15 press resume\n18.5 press pause\n18.5 hold 0.5\n18.5 press resume\n",
         90,
         "lost"},
        {"with the boss on its road",
         {"--level", "3", "--bot", "auto"},
         money,
         "32 press pause\n32 hold 3\n32 press resume\n",
         180,
         "won"},
        {"in kill-all mode, by P", {"--level", "1", "--bot", "auto", "--kill-all"}, "", "6 key p\n6 hold 1\n6 key p\n", 60,
         "won"},
        {"at x2",
         {"--level", "2", "--bot", "auto", "--speed", "2"},
         money,
         "10 press pause\n10 hold 1\n10 press resume\n",
         60,
         "won"},
    };
    for (const PausedRun& c : cases) {
        const SimRun straight = Sim("straight", c.args, c.timeline);
        const SimRun paused = Sim("paused", c.args, c.timeline + c.pauses);
        ASSERT_EQ(straight.status, 0) << c.what << ": " << straight.errors;
        ASSERT_EQ(paused.status, 0) << c.what << ": " << paused.errors;
        EXPECT_EQ(paused.errors, straight.errors) << c.what << ": every press was taken";
        EXPECT_NE(straight.reports.find("\"outcome\":\"" + std::string(c.outcome) + "\""), std::string::npos)
            << c.what << " " << straight.reports;
        EXPECT_EQ(paused.reports, straight.reports) << c.what;
        EXPECT_EQ(paused.trace, straight.trace) << c.what;
        const std::vector<int> frames = EndFrames(straight.record);
        ASSERT_EQ(frames.size(), 1u) << straight.record;
        EXPECT_EQ(EndFrames(paused.record), std::vector<int>{frames[0] + c.heldFrames}) << c.what;
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine({"hueward", "replay", (folder.path() / "paused.replay").string()}, out, err), 0)
            << c.what << ": the paused run replays\n" << err.str();
    }
}

// A pause the timeline never ends holds the level, undecided, until it has run a level's longest in frames.
TEST_F(PauseAndSpeed, APauseNeverResumedEndsTheLevelUndecidedAtTheFrameCap) {
    const SimRun run = Sim("forever", {"--level", "2", "--bot", "idle"}, "5 press pause\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.reports.find("\"outcome\":\"none\""), std::string::npos) << run.reports;
    EXPECT_NE(run.reports.find("\"seconds\":5.0"), std::string::npos) << run.reports;
    EXPECT_EQ(EndFrames(run.record), std::vector<int>{static_cast<int>(kMaxLevelSeconds * 60) + 1});
}

// The idle player acts at whole seconds, which fall on shown frames at x2 too: the game plays the very same frames.
TEST_F(PauseAndSpeed, AtX2ActionsOnShownFramesPlayTheSameFrames) {
    const SimRun once = Sim("once", {"--levels", "3", "--bot", "idle"});
    const SimRun twice = Sim("twice", {"--levels", "3", "--bot", "idle", "--speed", "2"});
    ASSERT_EQ(twice.status, 0) << twice.errors;
    EXPECT_EQ(twice.reports, once.reports);
    EXPECT_EQ(twice.trace, once.trace);
    EXPECT_EQ(EndFrames(twice.record), EndFrames(once.record));
    EXPECT_NE(twice.record.find("\nspeed 2\n"), std::string::npos);
    EXPECT_EQ(once.record.find("\nspeed"), std::string::npos) << "speed 1 records as it always did";
}

// At x2 a player sees every other world frame: an action due between two waits for the next shown one.
TEST_F(PauseAndSpeed, AtX2AnActionDueBetweenShownFramesWaitsForTheNext) {
    const std::string timeline = "1.01 press start\n";
    EXPECT_EQ(InputFrame(Sim("once", {"--level", "2"}, timeline).record, "press start"), 61);
    EXPECT_EQ(InputFrame(Sim("twice", {"--level", "2", "--speed", "2"}, timeline).record, "press start"), 62);
}

// The frames (by their line in a trace, from 0) at which the money went down: the bot's builds, which cost at once.
std::vector<int> SpendingFrames(const std::string& trace) {
    std::vector<int> frames;
    std::istringstream lines(trace);
    int index = 0;
    long last = -1;
    const std::regex money("\"money\":(-?[0-9]+)");
    for (std::string line; std::getline(lines, line); ++index) {
        std::smatch found;
        if (!std::regex_search(line, found, money)) continue;
        const long now = std::stol(found[1]);
        if (last >= 0 && now < last) frames.push_back(index);
        last = now;
    }
    return frames;
}

// The bot looks at the game after each shown frame: at x2 every build it pays for shows from an even frame on. At
// 50 frames a second its builds at x1 fall on odd frames too.
TEST_F(PauseAndSpeed, AtX2TheBotActsOnceAShownFrameAndStillWins) {
    for (const char* speed : {"1", "2"}) {
        const SimRun run =
            Sim(std::string("bot-") + speed, {"--level", "2", "--bot", "auto", "--fps", "50", "--speed", speed},
                "0.5 key space\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_NE(run.reports.find("\"outcome\":\"won\""), std::string::npos) << "speed " << speed << ": " << run.reports;
        const std::vector<int> spent = SpendingFrames(run.trace);
        ASSERT_GT(spent.size(), 2u) << "speed " << speed;
        const auto odd = std::count_if(spent.begin(), spent.end(), [](int f) { return f % 2 == 1; });
        if (std::string(speed) == "2")
            EXPECT_EQ(odd, 0) << "every build begins a shown frame";
        else
            EXPECT_GT(odd, 0) << "at x1 every frame is shown, and the bot builds at either";
    }
}

TEST_F(PauseAndSpeed, AnX2RunReplaysTheSame) {
    const SimRun run = Sim("fast", {"--levels", "3", "--bot", "auto", "--speed", "2"});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommandLine({"hueward", "replay", (folder.path() / "fast.replay").string()}, out, err), 0)
        << err.str() << out.str();
}

TEST_F(PauseAndSpeed, ASpeedOtherThanOneOrTwoIsRefused) {
    for (const char* speed : {"0", "3", "1.5", "fast"}) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine({"hueward", "sim", "--speed", speed}, out, err), 2) << speed;
        EXPECT_NE(err.str().find("--speed"), std::string::npos) << speed << ": " << err.str();
    }
}

}  // namespace
}  // namespace app
