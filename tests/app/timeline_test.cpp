/*
 * Checks how timeline text, one timed action to a line, becomes a list of actions ordered by time,
 * or no list and an error message. The first tests parse good text and look at the fields each
 * kind of action fills in. The tables of bad lines then pair a text with the exact message it must
 * give, and the last test does the same for the start of a message whose file name holds control
 * characters. The file name passed to the parser is what its messages begin with.
 */
#include "app/timeline.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace app {
namespace {

TEST(Timeline, ReadsEveryActionInTimeOrder) {
    // Besides the actions, the text uses the freedoms of the format: comment lines and trailing
    // comments, a blank line, indentation, a tab as separator, a carriage return before the
    // newline, and times out of order.
    const char* text =
        "# a level-1 opening\n"
        "\n"
        "1.5 press start   # the main panel\n"
        "0.25 tap 540 960\n"
        "  3 tap-spot 2\n"
        "3 key space\n"
        "3.5 tap-turret 1\n"
        "3.5 press red\n"
        "4\tpress continue\r\n"
        "5 tap-boss\n";
    std::string error;
    const auto actions = ParseTimeline(text, "opening.txt", error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 8u);

    const TimelineAction& tap = (*actions)[0];
    EXPECT_EQ(tap.kind, TimelineAction::Kind::Tap);
    EXPECT_DOUBLE_EQ(tap.time, 0.25);
    EXPECT_EQ(tap.point, glm::vec2(540, 960));
    EXPECT_EQ(tap.line, 4);

    const TimelineAction& start = (*actions)[1];
    EXPECT_EQ(start.kind, TimelineAction::Kind::Press);
    // ASSERT, because the next line follows the pointer. The file's short name "start" is looked
    // up and yields a control that carries the name of the scene's object.
    ASSERT_NE(start.control, nullptr);
    EXPECT_EQ(start.control->objectName, "StartButton");
    EXPECT_EQ(start.line, 3);

    // Equal times keep their order in the file.
    EXPECT_EQ((*actions)[2].kind, TimelineAction::Kind::TapSpot);
    EXPECT_EQ((*actions)[2].spot, 2);
    EXPECT_EQ((*actions)[3].kind, TimelineAction::Kind::Key);
    EXPECT_EQ((*actions)[3].key, engine::Key::Space);

    // The two actions at 3.5 s tie as well, and the turret has to be tapped before red is pressed,
    // as in the file.
    EXPECT_EQ((*actions)[4].kind, TimelineAction::Kind::TapTurret);
    EXPECT_EQ((*actions)[4].turret, 1);
    EXPECT_EQ((*actions)[5].control->objectName, "RedButton");

    // The line with the tab and the carriage return: had either stayed part of a word, "continue"
    // would not have been found.
    EXPECT_EQ((*actions)[6].control->objectName, "ContinueButton");
    EXPECT_EQ((*actions)[6].line, 9);
    EXPECT_EQ((*actions)[7].kind, TimelineAction::Kind::TapBoss);
}

// A pause's lines share their time, so they keep the file's order: press, hold, press.
TEST(Timeline, APauseHeldForSomeSecondsKeepsItsOrder) {
    std::string error;
    // The line for 3 s is written last and moves to the front, while the three at 8 s stay as
    // written. A sort that is not stable could put resume ahead of pause.
    const auto actions = ParseTimeline("8 press pause\n8 hold 2.5\n8 press resume\n3 press fast\n", "pause.txt", error);
    ASSERT_TRUE(actions) << error;
    ASSERT_EQ(actions->size(), 4u);
    EXPECT_EQ((*actions)[0].control->objectName, "FastForwardButton");
    EXPECT_EQ((*actions)[1].control->objectName, "PauseButton");
    EXPECT_EQ((*actions)[2].kind, TimelineAction::Kind::Hold);
    EXPECT_DOUBLE_EQ((*actions)[2].seconds, 2.5);
    EXPECT_EQ((*actions)[3].control->objectName, "ResumeButton");
}

TEST(Timeline, EmptyAndCommentOnlyFilesHoldNoActions) {
    std::string error;
    for (const char* text : {"", "\n\n", "# nothing\n   # still nothing"}) {
        const auto actions = ParseTimeline(text, "empty.txt", error);
        // Asks whether there is a result at all, not whether it holds anything: a file without
        // actions succeeds with an empty list, which is distinct from a refusal. The third text
        // also ends inside a comment, with no newline after it.
        ASSERT_TRUE(actions) << error;
        EXPECT_TRUE(actions->empty());
    }
}

using namespace std::string_view_literals;

struct BadLine {
    // Keeps its length, so a case may hold a NUL byte when its literal has the sv suffix. A \x
    // escape takes every hexadecimal digit after it, so a literal is split where such a digit
    // follows, as in "\xc2\x9b" "31m".
    std::string_view text;
    const char* message;  ///< the whole message, file and line included
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. It shows a case by its message, where control bytes are already escaped, instead of by
// its raw text.
void PrintTo(const BadLine& c, std::ostream* out) { *out << c.message; }

// Needs no members: each table below instantiates the same test under a prefix of its own, so a
// new case is just another row.
class BadTimeline : public testing::TestWithParam<BadLine> {};

TEST_P(BadTimeline, IsRefusedWithItsLineNumber) {
    std::string error;
    EXPECT_FALSE(ParseTimeline(GetParam().text, "play.txt", error));
    // Compares the whole message, so a change of wording, line number or list of known names shows
    // up here. For "1 press start\n2" the first line is good and the second is the one named.
    EXPECT_EQ(error, GetParam().message);
}

// The messages spell out the known actions and controls, so a new one has to be added to them here
// and in the Escapes table. Some rows sit next to a limit: hold refuses 0 and 601, being above 0
// and at most 600, and x 2000 lies beyond the width of 1080. "nan" is refused although common
// number readers accept it. A NUL counts as part of its word, so "2\0" is not read as 2 and
// appears as \x00.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTimeline,
    testing::Values(BadLine{"1 press start\n2", "play.txt:2: expected TIME ACTION [ARGS]"},
                    BadLine{"soon press start", "play.txt:1: TIME must be a number of seconds from 0, got \"soon\""},
                    BadLine{"# ok\n-1 press start", "play.txt:2: TIME must be a number of seconds from 0, got \"-1\""},
                    BadLine{"1 jump", "play.txt:1: unknown action \"jump\" (known: tap, tap-spot, tap-turret, tap-boss, press, key, hold)"},
                    BadLine{"1 tap-boss 2", "play.txt:1: \"tap-boss\" takes no arguments"},
                    BadLine{"1 tap 100", "play.txt:1: \"tap\" takes X Y (screen pixels)"},
                    BadLine{"1 tap 100 2 3", "play.txt:1: \"tap\" takes X Y (screen pixels)"},
                    BadLine{"1 tap left 2", "play.txt:1: tap: X and Y must be numbers"},
                    BadLine{"\n\n1 tap 2000 10", "play.txt:3: tap: (2000, 10) is off the 1080 x 1920 screen"},
                    BadLine{"1 tap-spot", "play.txt:1: \"tap-spot\" takes I (a build spot index, from 0)"},
                    BadLine{"1 tap-spot -2", "play.txt:1: tap-spot: expected a build spot index from 0, got \"-2\""},
                    BadLine{"1 tap-spot 1.5", "play.txt:1: tap-spot: expected a build spot index from 0, got \"1.5\""},
                    BadLine{"1 tap-turret x", "play.txt:1: tap-turret: expected a turret slot from 0, got \"x\""},
                    BadLine{"1 press",
                            "play.txt:1: \"press\" takes NAME (start, skip, continue, red, purple, green, raze, close, "
                            "settings, sound, vibration, pause, resume, fast)"},
                    BadLine{"1 press jump",
                            "play.txt:1: press: unknown control \"jump\" (known: start, skip, continue, red, purple, green, raze, "
                            "close, settings, sound, vibration, pause, resume, fast)"},
                    BadLine{"1 key", "play.txt:1: \"key\" takes NAME (space, a, ...)"},
                    BadLine{"1 hold", "play.txt:1: \"hold\" takes SECONDS (of frames shown, above 0)"},
                    BadLine{"1 hold 0", "play.txt:1: hold: expected seconds above 0 and at most 600, got \"0\""},
                    BadLine{"1 hold -2", "play.txt:1: hold: expected seconds above 0 and at most 600, got \"-2\""},
                    BadLine{"1 hold 601", "play.txt:1: hold: expected seconds above 0 and at most 600, got \"601\""},
                    BadLine{"1 hold soon", "play.txt:1: hold: expected seconds above 0 and at most 600, got \"soon\""},
                    BadLine{"1 key shift", "play.txt:1: key: unknown key \"shift\""},
                    BadLine{"nan tap 1 1", "play.txt:1: TIME must be a number of seconds from 0, got \"nan\""},
                    BadLine{"1\0 press start"sv, "play.txt:1: TIME must be a number of seconds from 0, got \"1\\x00\""},
                    BadLine{"1 tap-spot 2\0"sv, "play.txt:1: tap-spot: expected a build spot index from 0, got \"2\\x00\""}));

// What a terminal would take as a command (an escape sequence, a C1 control) or cannot show (bytes that are not
// UTF-8) reaches the message escaped; readable UTF-8 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Escapes, BadTimeline,
    testing::Values(BadLine{"1 \x1b[2Jboom", "play.txt:1: unknown action \"\\x1b[2Jboom\" (known: tap, tap-spot, tap-turret, "
                                                "tap-boss, press, key, hold)"},
                    BadLine{"1 press st\x07rt\x7f", "play.txt:1: press: unknown control \"st\\x07rt\\x7f\" (known: start, "
                                                  "skip, continue, red, purple, green, raze, close, settings, sound, "
                                                  "vibration, pause, resume, fast)"},
                    BadLine{"1 key \xff\xc3(", "play.txt:1: key: unknown key \"\\xff\\xc3(\""},
                    BadLine{"1 key \xc2\x9b" "31m", "play.txt:1: key: unknown key \"\\u009b31m\""},
                    BadLine{"1 key \xed\xa0\x80\xf4\x90\x80\x80", "play.txt:1: key: unknown key "
                                                              "\"\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80\""},
                    BadLine{"1 key caf\xc3\xa9\xe2\x82\xac\xf0\x9f\x91\x91", "play.txt:1: key: unknown key "
                                                                     "\"caf\xc3\xa9\xe2\x82\xac\xf0\x9f\x91\x91\""},
                    BadLine{"1 tap-spot \"a\\b\"", "play.txt:1: tap-spot: expected a build spot index from 0, got "
                                                  "\"\\\"a\\\\b\\\"\""},
                    BadLine{"\x1b[1m tap 1 1", "play.txt:1: TIME must be a number of seconds from 0, got \"\\x1b[1m\""}));

TEST(Timeline, AFileNameWithControlsIsEscapedInTheMessage) {
    std::string error;
    EXPECT_FALSE(ParseTimeline("1 jump", "bad\x1b]0;name\x07.txt", error));
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // escaped name and the line number and leaves the rest of the message to the tables.
    EXPECT_EQ(error.rfind("bad\\x1b]0;name\\x07.txt:1: ", 0), 0u) << error;
}

}  // namespace
}  // namespace app
