/*
 * Feeds LevelRules one RulesState per frame and checks the text that Check returns, which is empty
 * while the rules hold and otherwise says what broke. Rules compare a frame with earlier ones, so
 * each case starts a new LevelRules and passes its frames in order.
 */
#include "app/level_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

constexpr LevelOutcome None = LevelOutcome::None, Won = LevelOutcome::Won, Lost = LevelOutcome::Lost;

// storedMoney comes last here so that it can default to 0, though it is the second field of
// RulesState.
RulesState State(int money, int storedLevel, std::uint64_t level, LevelOutcome outcome, int storedMoney = 0) {
    return {money, storedMoney, storedLevel, level, outcome};
}

struct Case {
    const char* what;
    std::vector<RulesState> frames;  ///< every frame keeps the rules but the last, which breaks `broken` (or none)
    std::string broken;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class Rules : public testing::TestWithParam<Case> {};

TEST_P(Rules, TheLastFrameBreaksWhatItShould) {
    const Case& c = GetParam();
    LevelRules rules;
    // Stops at an early frame that breaks a rule. A case needs at least one frame, as back() on an
    // empty vector is undefined.
    for (std::size_t i = 0; i + 1 < c.frames.size(); ++i) ASSERT_EQ(rules.Check(c.frames[i]), "") << "frame " << i;
    EXPECT_EQ(rules.Check(c.frames.back()), c.broken);
}

// The third number tells levels apart: lost at 7, then undecided at 8 is a new level, but
// undecided at 7 again breaks a rule. Stored money may go from 5000 to 600 as the stored level
// rises from 40 to 41, but not to 340 while it stays 40.
INSTANTIATE_TEST_SUITE_P(
    Frames, Rules,
    testing::Values(
        Case{"money at 0 and a won level raising the stored level",
             {State(10, 1, 7, None), State(0, 1, 7, None), State(0, 2, 7, Won), State(0, 2, 7, Won)}, ""},
        Case{"a reload starts a level to be decided anew", {State(0, 1, 7, Lost), State(0, 1, 8, None),
                                                            State(0, 1, 8, Won)}, ""},
        Case{"money below 0", {State(5, 1, 7, None), State(-1, 1, 7, None)}, "the level's money fell to -1"},
        Case{"stored money below 0", {State(5, 1, 7, None, -25)}, "the stored money fell to -25"},
        Case{"the stored level lowered, across levels too",
             {State(0, 3, 7, Won), State(0, 3, 8, None), State(0, 2, 8, None)}, "the stored level fell from 3 to 2"},
        Case{"a raised stored level banks its own money, more or less",
             {State(0, 40, 7, None, 5000), State(0, 41, 7, Won, 600), State(0, 42, 8, Won, 900)}, ""},
        Case{"the stored money changed beside a stored level that stayed",
             {State(0, 40, 7, None, 5000), State(0, 40, 7, Won, 340)},
             "the stored money changed from 5000 to 340 while the stored level stayed 40"},
        Case{"won, then lost", {State(0, 1, 7, Won), State(0, 1, 7, Lost)}, "the level, won already, is now lost"},
        Case{"lost, then undecided", {State(0, 1, 7, Lost), State(0, 1, 7, None)},
             "the level, lost already, is now undecided"}));

}  // namespace
}  // namespace app
