/*
 * Checks how arguments become a Command: its kind, the options filled in for that kind, the exit
 * status and the printed text. Only ParseCommandLine runs, so nothing is played and names such as
 * play.txt are merely compared as text. Accepted arguments are tested field by field. Refused ones
 * are rows of two tables that share the test of BadCommandLine, and each must give Exit with
 * status 2 and a telling message.
 */
#include "app/command_options.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Puts the program's name in front and parses. Normal output is dropped, so tests of help and
// version texts call ParseCommandLine themselves. When errors is not null it receives the error
// text, which is empty if nothing was said.
Command Parse(std::vector<std::string> args, std::string* errors = nullptr) {
    args.insert(args.begin(), "hueward");
    std::ostringstream out, err;
    Command command = ParseCommandLine(args, out, err);
    if (errors) *errors = err.str();
    return command;
}

// Without a subcommand the options land in window.content, not in sim. A flag that was not given
// stays false.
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
    // -1 means that no level was chosen; the command then plays the level its store holds.
    EXPECT_EQ(s.game.content.level, -1);
    EXPECT_EQ(s.levels, 1);
    EXPECT_EQ(s.seed, 1u);
    EXPECT_DOUBLE_EQ(s.fps, 60);
    EXPECT_EQ(s.bot, Bot::None);
    EXPECT_EQ(s.until, Until::Over);
    // Waiting for the level to be over has a limit in seconds as well, so that an undecided level
    // still ends.
    EXPECT_DOUBLE_EQ(s.untilSeconds, kMaxLevelSeconds);
    EXPECT_FALSE(s.reportJson);
    // These are unset and not merely empty, which tells an option left out from one that was
    // given.
    EXPECT_FALSE(s.inputFile);
    EXPECT_FALSE(s.traceFile);
    EXPECT_FALSE(s.game.dataDirectory);
}

// Every value here differs from its default in SimDefaults, so an option that is ignored or lands
// in the wrong field shows up.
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
    // A number after --until selects Seconds and fills untilSeconds; the words won, lost and over
    // select an outcome instead.
    EXPECT_EQ(s.until, Until::Seconds);
    EXPECT_DOUBLE_EQ(s.untilSeconds, 42.5);
    EXPECT_TRUE(s.reportJson);
    EXPECT_EQ(s.traceFile, "trace.jsonl");
    EXPECT_EQ(s.game.dataDirectory, "/tmp/d");
    EXPECT_TRUE(s.game.content.stickMan && s.game.content.jumpToQueen && s.game.content.killAll &&
                s.game.content.razeMode);
}

// The tap rate belongs to the auto bot, with 7 as its default, and the reaction to the tutorial
// bot, with 0. The table of bad options holds the other side: --tap-rate with idle and --reaction
// with auto are refused.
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
    // Help is asked of the program and of a subcommand, and both texts must mention --data-dir.
    for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"sim", "--help"}}) {
        std::vector<std::string> full = args;
        full.insert(full.begin(), "hueward");
        std::ostringstream out, err;
        const Command command = ParseCommandLine(full, out, err);
        EXPECT_EQ(command.kind, Command::Kind::Exit);
        // Help ends with Exit as bad options do; the status, 0 here and 2 there, is what tells
        // them apart.
        EXPECT_EQ(command.exitCode, 0);
        EXPECT_NE(out.str().find("--data-dir"), std::string::npos);
    }
}

// --version says the build's version and nothing else; --help-all, which the manual page is made from, holds
// every command's options.
TEST(CommandOptions, VersionAndHelpAllExitWithoutAFault) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  ///< all of the output, or a part of it
        // True compares said with all of the output; false looks for it anywhere in the output.
        bool whole;
    };
    // The second row shows that --version wins over an option before it and still prints nothing
    // more. HUEWARD_VERSION is joined to its neighbours by the preprocessor's string
    // concatenation, so it has to be a string literal.
    const Case cases[] = {
        {{"--version"}, "hueward " HUEWARD_VERSION "\n", true},
        {{"--level", "3", "--version"}, "hueward " HUEWARD_VERSION "\n", true},
        {{"--help-all"}, "--monkey", false},
        {{"--help-all"}, "The file written by `hueward sim --record`", false},
        {{"--help-all"}, "--device", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> full = c.args;
        full.insert(full.begin(), "hueward");
        std::ostringstream out, err;
        const Command command = ParseCommandLine(full, out, err);
        // The last argument names the case in a failure message, as it is the option that asks for
        // the exit.
        EXPECT_EQ(command.kind, Command::Kind::Exit) << full.back();
        EXPECT_EQ(command.exitCode, 0) << full.back();
        EXPECT_EQ(err.str(), "");
        if (c.whole)
            EXPECT_EQ(out.str(), c.said);
        else
            EXPECT_NE(out.str().find(c.said), std::string::npos) << c.said;
    }
}

TEST(CommandOptions, SimHelpSaysTheMemoryStoreKeepsProgressSafe) {
    std::ostringstream out, err;
    // The returned Command is of no interest here, only the help text.
    ParseCommandLine({"hueward", "sim", "--help"}, out, err);
    EXPECT_NE(out.str().find("never touches a player's saved progress"), std::string::npos) << out.str();
}

// One row of the tables below: the arguments after the program's name, and the words that must
// turn up in the error text.
struct BadOptions {
    std::vector<std::string> args;
    const char* message;  ///< a part of what is printed
};

// GoogleTest finds this overload through the namespace of BadOptions and uses it to show a row's
// parameter, so a failure names the command line and not the bytes of the struct. It has to stay
// in that namespace.
void PrintTo(const BadOptions& c, std::ostream* out) {
    for (const std::string& a : c.args) *out << a << " ";
}

class BadCommandLine : public testing::TestWithParam<BadOptions> {};

// The message is looked for as a part of the output, so a row may give a full sentence or just the
// option's name, leaving the rest of the wording free.
TEST_P(BadCommandLine, ExitsWithTwoAndSaysWhy) {
    std::string errors;
    const Command command = Parse(GetParam().args, &errors);
    EXPECT_EQ(command.kind, Command::Kind::Exit);
    EXPECT_EQ(command.exitCode, 2);
    EXPECT_NE(errors.find(GetParam().message), std::string::npos) << errors;
}

// Unknown words, missing values, numbers out of range, and options given to a bot they do not
// belong to. For --until the rows sit at the edges: 0 is refused because seconds must be above 0,
// and 601 because 600 is the most allowed.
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

// Every number option takes plain numbers: a float option no NaN or infinity (a range lets NaN through, and --fps nan
// hung the sim), a whole-number option decimal digits that fit (CLI11 reads 0x10 as 16 and 010 as 8, and a seed past
// 2^64 - 1 as 2^64 - 1).
INSTANTIATE_TEST_SUITE_P(
    Numbers, BadCommandLine,
    testing::Values(BadOptions{{"sim", "--fps", "nan"}, "--fps: \"nan\" is not a finite number"},
                    BadOptions{{"sim", "--fps", "-nan"}, "--fps: \"-nan\" is not a finite number"},
                    BadOptions{{"sim", "--fps", "inf"}, "--fps: \"inf\" is not a finite number"},
                    BadOptions{{"sim", "--fps", "-infinity"}, "--fps: \"-infinity\" is not a finite number"},
                    BadOptions{{"sim", "--fps", "1e999"}, "--fps: \"1e999\" is not a finite number"},
                    BadOptions{{"shot", "--level", "1", "--at", "nan", "--out", "x.png"}, "--at: \"nan\" is not"},
                    BadOptions{{"shot", "--level", "1", "--at", "inf", "--out", "x.png"}, "--at: \"inf\" is not"},
                    BadOptions{{"sim", "--level", "0x10"}, "--level: \"0x10\" is not a whole number in decimal"},
                    BadOptions{{"--level", "0x10"}, "--level: \"0x10\" is not a whole number in decimal"},
                    BadOptions{{"sim", "--levels", "0b11"}, "--levels: \"0b11\" is not a whole number"},
                    BadOptions{{"sim", "--level", "+3"}, "--level: \"+3\" is not a whole number"},
                    BadOptions{{"sim", "--level", "1e1"}, "--level: \"1e1\" is not a whole number"},
                    BadOptions{{"sim", "--seed", "18446744073709551616"},
                               "--seed: 18446744073709551616 is above the largest whole number it can be, "
                               "18446744073709551615"},
                    BadOptions{{"sim", "--monkey", "99999999999999999999"}, "--monkey: 99999999999999999999 is above"},
                    BadOptions{{"sim", "--seed", "0x10"}, "--seed: \"0x10\" is not a whole number"},
                    BadOptions{{"sim", "--seed", "-1"}, "--seed: -1 is below 0"}));

// The accepted side of the Numbers table: values at or near a limit that must come through
// unchanged.
TEST(CommandOptions, WholeNumbersAreReadInDecimalToTheirLimits) {
    EXPECT_EQ(Parse({"sim", "--level", "010"}).sim.game.content.level, 10) << "a leading zero is no octal";
    // One more than this counts as damage when it is found as a stored level.
    EXPECT_EQ(Parse({"sim", "--level", "1000000"}).sim.game.content.level, 1000000);
    // This is 2^64 - 1, the largest value 64 bits hold; the Numbers table refuses the number after
    // it.
    EXPECT_EQ(Parse({"sim", "--seed", "18446744073709551615"}).sim.seed, 18446744073709551615u);
    EXPECT_EQ(Parse({"sim", "--seed", "0"}).sim.seed, 0u);
    EXPECT_DOUBLE_EQ(Parse({"sim", "--fps", "29.97"}).sim.fps, 29.97);
    // An exponent is fine for a float option, so 1e1 gives 10, while --level refuses the same
    // text.
    EXPECT_DOUBLE_EQ(Parse({"shot", "--level", "1", "--at", "1e1", "--out", "x.png"}).shot.at, 10);
}

}  // namespace
}  // namespace app
