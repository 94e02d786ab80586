#include "app/command_options.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

Command Parse(std::vector<std::string> args, std::string* errors = nullptr) {
    args.insert(args.begin(), "hueward");
    std::ostringstream out, err;
    Command command = ParseCommandLine(args, out, err);
    if (errors) *errors = err.str();
    return command;
}

TEST(CommandOptions, WithoutACommandAsksForTheWindow) {
    const Command command = Parse({"--level", "3", "--kill-all"});
    EXPECT_EQ(command.kind, Command::Kind::Window);
    EXPECT_EQ(command.window.content.level, 3);
    EXPECT_TRUE(command.window.content.killAll);
    EXPECT_FALSE(command.window.content.stickMan);
}

TEST(CommandOptions, SimDefaults) {
    const Command command = Parse({"sim"});
    ASSERT_EQ(command.kind, Command::Kind::Sim);
    const SimOptions& s = command.sim;
    EXPECT_EQ(s.game.content.level, -1);
    EXPECT_EQ(s.levels, 1);
    EXPECT_EQ(s.seed, 1u);
    EXPECT_DOUBLE_EQ(s.fps, 60);
    EXPECT_EQ(s.bot, Bot::None);
    EXPECT_EQ(s.until, Until::Over);
    EXPECT_DOUBLE_EQ(s.untilSeconds, kMaxLevelSeconds);
    EXPECT_FALSE(s.reportJson);
    EXPECT_FALSE(s.inputFile);
    EXPECT_FALSE(s.traceFile);
    EXPECT_FALSE(s.game.dataDirectory);
}

TEST(CommandOptions, SimReadsEveryOption) {
    const Command command = Parse({"sim",
                                   "--level",
                                   "4",
                                   "--levels",
                                   "3",
                                   "--seed",
                                   "77",
                                   "--fps",
                                   "30",
                                   "--bot",
                                   "auto",
                                   "--input",
                                   "play.txt",
                                   "--until",
                                   "42.5",
                                   "--report",
                                   "json",
                                   "--trace",
                                   "trace.jsonl",
                                   "--data-dir",
                                   "/tmp/d",
                                   "--stick-man",
                                   "--jump-to-queen",
                                   "--kill-all",
                                   "--raze-mode"});
    ASSERT_EQ(command.kind, Command::Kind::Sim);
    const SimOptions& s = command.sim;
    EXPECT_EQ(s.game.content.level, 4);
    EXPECT_EQ(s.levels, 3);
    EXPECT_EQ(s.seed, 77u);
    EXPECT_DOUBLE_EQ(s.fps, 30);
    EXPECT_EQ(s.bot, Bot::Auto);
    EXPECT_EQ(s.inputFile, "play.txt");
    EXPECT_EQ(s.until, Until::Seconds);
    EXPECT_DOUBLE_EQ(s.untilSeconds, 42.5);
    EXPECT_TRUE(s.reportJson);
    EXPECT_EQ(s.traceFile, "trace.jsonl");
    EXPECT_EQ(s.game.dataDirectory, "/tmp/d");
    EXPECT_TRUE(s.game.content.stickMan && s.game.content.jumpToQueen && s.game.content.killAll &&
                s.game.content.razeMode);
}

TEST(CommandOptions, EachBotTakesItsOwnPace) {
    const SimOptions plain = Parse({"sim", "--bot", "auto"}).sim;
    EXPECT_DOUBLE_EQ(plain.tapRate, 7);
    const SimOptions slow = Parse({"sim", "--bot", "auto", "--tap-rate", "2.5"}).sim;
    EXPECT_DOUBLE_EQ(slow.tapRate, 2.5);

    const SimOptions tutor = Parse({"sim", "--bot", "tutorial"}).sim;
    EXPECT_EQ(tutor.bot, Bot::Tutorial);
    EXPECT_DOUBLE_EQ(tutor.reaction, 0);
    EXPECT_DOUBLE_EQ(Parse({"sim", "--bot", "tutorial", "--reaction", "2"}).sim.reaction, 2);
}

TEST(CommandOptions, UntilNamesAnOutcome) {
    EXPECT_EQ(Parse({"sim", "--until", "won"}).sim.until, Until::Won);
    EXPECT_EQ(Parse({"sim", "--until", "lost"}).sim.until, Until::Lost);
    EXPECT_EQ(Parse({"sim", "--until", "over"}).sim.until, Until::Over);
}

TEST(CommandOptions, HelpExitsWithoutAFault) {
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"sim", "--help"}}) {
        std::vector<std::string> full = args;
        full.insert(full.begin(), "hueward");
        std::ostringstream out, err;
        const Command command = ParseCommandLine(full, out, err);
        EXPECT_EQ(command.kind, Command::Kind::Exit);
        EXPECT_EQ(command.exitCode, 0);
        EXPECT_NE(out.str().find("--data-dir"), std::string::npos);
    }
}

TEST(CommandOptions, SimHelpSaysTheMemoryStoreKeepsProgressSafe) {
    std::ostringstream out, err;
    ParseCommandLine({"hueward", "sim", "--help"}, out, err);
    EXPECT_NE(out.str().find("never touches a player's saved progress"), std::string::npos) << out.str();
}

struct BadOptions {
    std::vector<std::string> args;
    const char* message;  ///< a part of what is printed
};

void PrintTo(const BadOptions& c, std::ostream* out) {
    for (const std::string& a : c.args) *out << a << " ";
}

class BadCommandLine : public testing::TestWithParam<BadOptions> {};

TEST_P(BadCommandLine, ExitsWithTwoAndSaysWhy) {
    std::string errors;
    const Command command = Parse(GetParam().args, &errors);
    EXPECT_EQ(command.kind, Command::Kind::Exit);
    EXPECT_EQ(command.exitCode, 2);
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLine,
    testing::Values(BadOptions{{"sim", "--bot", "clever"}, "--bot: expected idle, auto or tutorial, got \"clever\""},
                    BadOptions{{"sim", "--bot", "auto", "--tap-rate", "0"}, "--tap-rate"},
                    BadOptions{{"sim", "--bot", "auto", "--tap-rate", "fast"}, "--tap-rate"},
                    BadOptions{{"sim", "--bot", "idle", "--tap-rate", "4"},
                               "--tap-rate: sets the boss taps of --bot auto"},
                    BadOptions{{"sim", "--bot", "tutorial", "--reaction", "-1"}, "--reaction"},
                    BadOptions{{"sim", "--bot", "auto", "--reaction", "2"},
                               "--reaction: sets the pause of --bot tutorial"},
                    BadOptions{{"sim", "--until", "later"}, "--until: expected won, lost, over or a number"},
                    BadOptions{{"sim", "--until", "0"}, "--until: seconds must be above 0 and at most 600"},
                    BadOptions{{"sim", "--until", "601"}, "at most 600, got 601"},
                    BadOptions{{"sim", "--report", "xml"}, "--report: expected json, got \"xml\""},
                    BadOptions{{"sim", "--level", "0"}, "--level"}, BadOptions{{"sim", "--level", "three"}, "--level"},
                    BadOptions{{"sim", "--levels", "0"}, "--levels"}, BadOptions{{"sim", "--fps", "0"}, "--fps"},
                    BadOptions{{"sim", "--seed", "-4"}, "--seed"}, BadOptions{{"sim", "--input"}, "--input"},
                    BadOptions{{"sim", "--frobnicate"}, "--frobnicate"}, BadOptions{{"play"}, "play"}));

}  // namespace
}  // namespace app
