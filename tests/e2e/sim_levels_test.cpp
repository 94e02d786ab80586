#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One finished run. A status of -1 means that the command could not be started or did not exit
// normally. The reports stay empty unless the arguments asked for JSON.
struct SimRun {
    int status = -1;
    std::string output;  ///< standard output
    std::string errors;  ///< standard error
    std::vector<json> reports;
};

// The process id keeps test processes that run side by side apart. Within one process the same
// name gives the same path, so a file must be finished with before its name is used again.
fs::path Scratch(const std::string& name) {
    return fs::temp_directory_path() / ("hueward-e2e-" + std::to_string(::getpid()) + "-" + name);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `hueward sim ARGS`; with --report json every output line is a report.
SimRun Sim(const std::string& args) {
    // popen hands back standard output only, so standard error goes through a file that is read
    // once the program has ended.
    const fs::path errors = Scratch("stderr.txt");
    // Warnings are part of what is checked, whatever the test environment asks of the log.
    const std::string command =
        "HUEWARD_LOG=warn " + std::string(HUEWARD_PROGRAM) + " sim " + args + " 2>" + errors.string();
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    // Reads until fread gives 0, so the pipe is drained before pclose waits for the program.
    // Output longer than the buffer comes in pieces: 10000 bytes arrive as 4096, 4096 and 1808.
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked. A program
    // ended by a signal has no code and counts as -1.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = ReadAll(errors);
    fs::remove(errors);
    // The text is matched as written, so callers must put the two words together with one space. A
    // line that is not JSON makes parse throw, which fails the test.
    if (args.find("--report json") != std::string::npos) {
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) run.reports.push_back(json::parse(line));
    }
    return run;
}

// Adds up the minions of all colours in the report: on level 1, 12 red and none of the others give
// 12.
int Released(const json& report) {
    int total = 0;
    for (const auto& [colour, count] : report["released"].items()) total += count.get<int>();
    return total;
}

struct IdleLevel {
    int level;
    int wave;    ///< the wave table's minions that walk
    bool green;  ///< the wave has green minions
};

// GoogleTest finds this by the parameter's type and uses it to name the level in its output
// instead of dumping bytes.
void PrintTo(const IdleLevel& c, std::ostream* out) { *out << "level " << c.level; }

class IdlePlay : public testing::TestWithParam<IdleLevel> {};

// Doing nothing but starting loses every level: the queen's quotas fill. The loss ends the wave, and the run goes
// on past it until every minion released by then has walked the whole path into the queen.
TEST_P(IdlePlay, LosesWithTheWholeWaveAtTheQueen) {
    const IdleLevel& c = GetParam();
    const SimRun run = Sim("--level " + std::to_string(c.level) + " --bot idle --until 75 --report json --seed 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 1u) << run.output;
    const json& r = run.reports[0];
    EXPECT_EQ(r["level"], c.level);
    EXPECT_EQ(r["layout"], c.level);
    EXPECT_EQ(r["outcome"], "lost");
    EXPECT_GE(Released(r), 6) << "six minions fill the queen's quotas";
    EXPECT_LE(Released(r), c.wave);
    EXPECT_GT(r["released"]["red"].get<int>(), 0);
    EXPECT_EQ(r["released"]["purple"].get<int>() > 0, c.level >= 2);
    EXPECT_EQ(r["released"]["green"].get<int>() > 0, c.green);
    EXPECT_EQ(r["released"]["pink"], 0);
    EXPECT_EQ(r["reachedQueen"], Released(r)) << "every minion walked the whole path to the queen";
    EXPECT_EQ(r["killed"], 0);
    EXPECT_EQ(r["slotsFilled"], 6);
    EXPECT_EQ(r["turrets"], json({{"red", 0}, {"purple", 0}, {"green", 0}}));
    EXPECT_EQ(r["boss"], json({{"released", false}, {"health", 0}, {"outcome", "none"}}));
    EXPECT_EQ(r["stored"], json({{"level", 1}, {"money", 0}, {"sound", 1}, {"vibration", 1}}));
    EXPECT_EQ(r["seed"], 3);
    EXPECT_DOUBLE_EQ(r["seconds"].get<double>(), 75.0);
}

INSTANTIATE_TEST_SUITE_P(LevelsOneToFive, IdlePlay,
                         testing::Values(IdleLevel{1, 12, false}, IdleLevel{2, 25, false}, IdleLevel{3, 36, false},
                                         IdleLevel{4, 55, true}, IdleLevel{5, 55, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(SimLevels, StickMenWalkTheWholePathAndTheWaveIsJudged) {
    // Undefended, the queen falls, the wave stops there, and every stick man released by then walks into her.
    const SimRun idle = Sim("--level 4 --stick-man --bot idle --until 75 --report json");
    ASSERT_EQ(idle.status, 0) << idle.errors;
    ASSERT_EQ(idle.reports.size(), 1u);
    const json& lost = idle.reports[0];
    EXPECT_EQ(lost["outcome"], "lost");
    EXPECT_GE(Released(lost), 6);
    EXPECT_LT(Released(lost), 55);
    EXPECT_EQ(lost["reachedQueen"], Released(lost));

    // Defended, the boss level's whole wave walks, no boss follows, and the used-up wave is judged by money.
    const SimRun defended = Sim("--levels 4 --stick-man --bot auto --report json");
    ASSERT_EQ(defended.status, 0) << defended.errors;
    ASSERT_EQ(defended.reports.size(), 4u);
    const json& won = defended.reports[3];
    EXPECT_EQ(won["level"], 4);
    EXPECT_EQ(won["outcome"], "won");
    EXPECT_EQ(Released(won), 55);
    EXPECT_EQ(won["boss"]["released"], false);
    EXPECT_EQ(won["totalMinion"], 100) << "in stick-man mode the used-up wave is judged by money";
}

// A level won mid-wave raises the level number at once: its wave stops there and never turns into the next level's
// wave and boss. Kill-all mode on level 2: the first minion at the end of the road wins the level.
TEST(SimLevels, ALevelWonMidWaveReleasesNothingMore) {
    const fs::path timeline = Scratch("kill-all.txt");
    std::ofstream(timeline) << "1 press start\n1.5 key space\n2 tap-spot 0\n2.5 press red\n";
    const SimRun run = Sim("--level 2 --kill-all --until 60 --report json --input " + timeline.string());
    fs::remove(timeline);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 1u);
    const json& r = run.reports[0];
    EXPECT_EQ(r["outcome"], "won");
    EXPECT_EQ(r["stored"]["level"], 3);
    EXPECT_LT(Released(r), 25) << "won before its wave was out";
    EXPECT_EQ(r["boss"]["released"], false);
}

TEST(SimLevels, CoarseFramesStillMeetEveryTrigger) {
    const SimRun run = Sim("--level 3 --fps 10 --bot idle --until 60 --report json");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 1u);
    const json& report = run.reports[0];
    EXPECT_EQ(report["outcome"], "lost");
    // The wave stops at the loss; every minion released by then walks into the queen, none slipping past a trigger.
    const int released = report["released"]["red"].get<int>() + report["released"]["purple"].get<int>();
    EXPECT_GE(released, 6);
    EXPECT_EQ(report["reachedQueen"], released);
    EXPECT_EQ(report["slotsFilled"], 6);
}

TEST(SimLevels, LevelOneStartsWithItsOwnMoneyAndKeepsIt) {
    const fs::path trace = Scratch("level1.jsonl");
    // Without --until the run ends when the level is decided, so the last traced frame is the one
    // that shows the loss.
    const SimRun run = Sim("--level 1 --bot idle --report json --trace " + trace.string());
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_EQ(run.reports[0]["outcome"], "lost");
    EXPECT_EQ(run.reports[0]["money"], 125);

    std::istringstream lines(ReadAll(trace));
    fs::remove(trace);
    std::vector<json> frames;
    for (std::string line; std::getline(lines, line);) frames.push_back(json::parse(line));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front()["money"], 125);
    EXPECT_EQ(frames.front()["totalMinion"], 12);
    EXPECT_EQ(frames.front()["minions"], 0);
    EXPECT_EQ(frames.front()["outcome"], "none");
    EXPECT_EQ(frames.back()["outcome"], "lost");
    // Ties the trace to the report: both must put the end of the level at the same moment, to
    // within a millisecond.
    EXPECT_NEAR(frames.back()["t"].get<double>(), run.reports[0]["seconds"].get<double>(), 1e-3);
    int most = 0;
    for (const json& f : frames) most = std::max(most, f["minions"].get<int>());
    EXPECT_GT(most, 0);
    // Time must grow strictly, so no frame is written twice.
    for (std::size_t i = 1; i < frames.size(); ++i)
        ASSERT_GT(frames[i]["t"].get<double>(), frames[i - 1]["t"].get<double>());
}

TEST(SimLevels, TheSameSeedReplaysTheSameRun) {
    const SimRun first = Sim("--level 2 --bot idle --until 40 --report json --seed 11");
    const SimRun second = Sim("--level 2 --bot idle --until 40 --report json --seed 11");
    ASSERT_EQ(first.status, 0);
    // The raw text is compared, so a difference in any reported field counts, including those no
    // other test reads.
    EXPECT_EQ(first.output, second.output);
}

TEST(SimLevels, ATimelineReplacesTheBotAndIsReplayedEveryLevel) {
    const fs::path input = Scratch("play.txt");
    // Each line is a time in seconds and an action, and # starts a comment. The temporary stream
    // closes at the end of this statement, so the file is complete before the program reads it.
    std::ofstream(input) << "# start, skip the countdown, cheat\n1 press start\n2 press skip\n2.5 key space\n";
    const SimRun run = Sim("--levels 2 --input " + input.string() + " --until 40 --report json");
    fs::remove(input);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 2u);
    for (const json& r : run.reports) {
        EXPECT_EQ(r["level"], 1) << "a lost level is played again";
        EXPECT_EQ(r["outcome"], "lost");
        // Both levels must show 125 + 500 = 625. A timeline played only once would leave the
        // second at 125, and money carried over would push it higher.
        EXPECT_EQ(r["money"], 625) << "125 of level 1 and 500 of the space key";
        EXPECT_EQ(Released(r), 12);
    }
}

TEST(SimLevels, ATapOnTheStartButtonStartsTheLevel) {
    const fs::path input = Scratch("tap.txt");
    std::ofstream(input) << "1 tap 540 260  # the start button, low in the middle of the screen\n";
    const SimRun started = Sim("--level 2 --input " + input.string() + " --until 20 --report json");
    // The control run: the same level without the tap, so that the released minions can be put
    // down to the tap alone.
    const SimRun waiting = Sim("--level 2 --until 20 --report json");
    fs::remove(input);
    ASSERT_EQ(started.reports.size(), 1u) << started.errors;
    ASSERT_EQ(waiting.reports.size(), 1u) << waiting.errors;
    EXPECT_GT(Released(started.reports[0]), 0) << "the countdown ran out and the wave began";
    EXPECT_EQ(Released(waiting.reports[0]), 0) << "without the start the countdown waits";
}

TEST(SimLevels, AControlThatCannotBePressedIsSkippedWithAWarning) {
    const fs::path input = Scratch("early.txt");
    // At half a second neither control can be pressed. The run goes on and exits with 0, and each
    // warning names the file and the line, counted from 1.
    std::ofstream(input) << "0.5 press skip\n0.5 press continue\n";
    const SimRun run = Sim("--level 2 --input " + input.string() + " --until 3");
    fs::remove(input);
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find(input.string() + ":1: press skip: not pressed"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(input.string() + ":2: press continue: not pressed"), std::string::npos) << run.errors;
    // A search from position 0 that returns 0 means that the output begins with this text.
    EXPECT_EQ(run.output.rfind("level 2 (layout 2): undecided after 3.0 s", 0), 0u) << run.output;
}

TEST(SimLevels, FiveIdleLevelsInARowReplayTheLostFirstLevel) {
    const SimRun run = Sim("--levels 5 --bot idle");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::istringstream lines(run.output);
    int count = 0;
    // Without --report json each level prints one line of text, and the loop counts these lines as
    // it checks them.
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_EQ(line.rfind("level 1 (layout 1): lost at ", 0), 0u) << line;
    EXPECT_EQ(count, 5);
}

TEST(SimLevels, UndecidedLevelsRestartTheWayContinueDoes) {
    const SimRun run = Sim("--level 3 --levels 2 --bot idle --until 5 --report json");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 2u);
    for (const json& r : run.reports) {
        EXPECT_EQ(r["level"], 3);
        EXPECT_EQ(r["outcome"], "none");
        // Each level has its own clock: the second reports 5 seconds again, not 10.
        EXPECT_NEAR(r["seconds"].get<double>(), 5.0, 1e-6);
        EXPECT_EQ(r["totalMinion"], 35) << "the countdown of 12 s is still running";
    }
}

// A scene reload leaves nothing behind: from the first reload on, every level ends holding the same objects,
// tweens, sequences, renderers and handle slots, whether it was continued after a loss or restarted undecided.
TEST(SimLevels, SceneReloadsLeaveNothingBehind) {
    // The two runs reach a reload in different ways: 70 seconds is enough to lose level 1 and
    // continue, while 5 seconds leaves level 3 undecided and restarts it.
    for (const char* args : {"--level 1 --levels 6 --bot idle --until 70 --report json",
                             "--level 3 --levels 6 --bot idle --until 5 --report json"}) {
        const SimRun run = Sim(args);
        ASSERT_EQ(run.status, 0) << run.errors;
        ASSERT_EQ(run.reports.size(), 6u) << args;
        // The second level is the baseline because it is the first to begin with a reload. The
        // third to sixth must match it in each engine count, so even one object left behind per
        // reload is caught.
        const json& afterOne = run.reports[1]["engine"];
        EXPECT_GT(afterOne["objects"].get<int>(), 0) << args;
        EXPECT_GT(afterOne["handles"].get<int>(), afterOne["objects"].get<int>()) << args;
        for (std::size_t k = 2; k < run.reports.size(); ++k)
            EXPECT_EQ(run.reports[k]["engine"], afterOne) << args << ", level " << k + 1 << " of the run";
    }
}

TEST(SimLevels, BadOptionsExitWithTwo) {
    const SimRun run = Sim("--bot clever");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("--bot: expected idle, auto or tutorial, got \"clever\""), std::string::npos)
        << run.errors;
}

// One way of playing the boss level and how it must end: the level's outcome, whether the boss
// came out, how it fared, its last health and the level kept in the store.
struct BossRun {
    const char* what;
    const char* options;
    bool taps;  // a timeline presses start and taps the boss five times a second from its release on
    const char* outcome;
    bool released;
    const char* bossOutcome;
    int health;
    int storedLevel;
};

void PrintTo(const BossRun& c, std::ostream* out) { *out << c.what; }

class BossLevel : public testing::TestWithParam<BossRun> {};

// Level 6 plays layout 3 and asks for green minions that never come, so only the boss decides it.
TEST_P(BossLevel, EndsWithTheBoss) {
    const BossRun& c = GetParam();
    const fs::path input = Scratch("boss.txt");
    {
        // The inner block closes the stream, so the timeline is on disk before Sim starts the
        // program.
        std::ofstream timeline(input);
        timeline << "1 press start\n";
        // 150 taps, from 30.0 to 30 + 0.2 * 149 = 59.8 seconds.
        if (c.taps)
            for (int i = 0; i < 150; ++i) timeline << 30 + 0.2 * i << " tap-boss\n";
    }
    // A timeline takes the bot's place, so the file is passed on only when the options name no
    // bot. It is written and removed either way.
    const bool bot = std::string(c.options).find("--bot") != std::string::npos;
    const SimRun run = Sim("--level 6 " + std::string(c.options) + (bot ? "" : " --input " + input.string()) +
                           " --report json");
    fs::remove(input);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 1u) << run.output;
    const json& r = run.reports[0];
    EXPECT_EQ(r["outcome"], c.outcome);
    EXPECT_EQ(r["boss"], json({{"released", c.released}, {"health", c.health}, {"outcome", c.bossOutcome}}));
    EXPECT_EQ(r["stored"]["level"], c.storedLevel);
    EXPECT_EQ(Released(r), 36) << "the boss step releases the 36th minion too";
}

// A win at level 6 stores 7 and a loss leaves the store at 1. A boss that nobody shoots reaches
// the queen with its 25 health. In stick-man mode it is never released, so the taps change nothing
// and its health reads 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, BossLevel,
    testing::Values(BossRun{"shot dead", "", true, "won", true, "killed", 0, 7},
                    BossRun{"left alone", "", false, "lost", true, "reachedQueen", 25, 1},
                    BossRun{"leaping", "--jump-to-queen", false, "lost", true, "reachedQueen", 25, 1},
                    BossRun{"stick-man mode", "--stick-man", true, "lost", false, "none", 0, 1},
                    BossRun{"shot by the bot", "--bot auto", false, "won", true, "killed", 0, 7}),
    [](const auto& info) {
        std::string name;
        // Test names may not hold spaces or hyphens, so "stick-man mode" becomes "stickmanmode".
        // The cast is needed because isalnum is undefined for negative char values.
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

}  // namespace

namespace {

// The reference player wins the two levels judged by money; each win raises the stored level and banks the doubled
// in-level money, which was at least the 170 that wins.
TEST(SimLevels, TheAutoBotWinsLevelsOneAndTwoAndBanksTheirMoney) {
    const SimRun run = Sim("--levels 2 --bot auto --report json --seed 1");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 2u) << run.output;
    for (int i = 0; i < 2; ++i) {
        const json& r = run.reports[static_cast<std::size_t>(i)];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(r["level"], i + 1);
        EXPECT_EQ(r["outcome"], "won");
        EXPECT_LT(r["seconds"].get<double>(), 60) << "a level lasts well under a minute";
        // The store holds the next level to play: winning level 1, at i = 0, leaves 2.
        EXPECT_EQ(r["stored"]["level"], i + 2);
        const int banked = r["stored"]["money"].get<int>();
        // Doubling makes the banked sum even, and the 170 needed to win makes it at least 340.
        EXPECT_EQ(banked % 2, 0);
        EXPECT_GE(banked, 2 * 170);
        EXPECT_GT(r["killed"].get<int>(), 0);
    }
    EXPECT_GT(run.reports[1]["released"]["purple"].get<int>(), 0);
    EXPECT_EQ(run.errors.find("warning"), std::string::npos) << "the bot presses only what a player could\n"
                                                            << run.errors;
}

// On level 1 the countdown waits for the red turret: building it starts the wave at once.
TEST(SimLevels, OneRedTurretOnLevelOneStartsTheWaveWithinTwoFrames) {
    const fs::path input = Scratch("red.txt");
    const fs::path trace = Scratch("red.jsonl");
    // The tap chooses the first build spot and the press half a second later buys the turret
    // there; the wave should follow from that purchase.
    std::ofstream(input) << "1 press start\n1.5 tap-spot 0\n2 press red\n";
    const SimRun run =
        Sim("--level 1 --input " + input.string() + " --until 4 --report json --trace " + trace.string());
    fs::remove(input);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 1u);
    EXPECT_EQ(run.reports[0]["turrets"], json({{"red", 1}, {"purple", 0}, {"green", 0}}));
    std::istringstream lines(ReadAll(trace));
    fs::remove(trace);
    // Frame numbers in the trace, with -1 for not seen yet. Each is set once, at the first frame
    // that fits.
    int pressFrame = -1;
    int firstMinionFrame = -1;
    int frame = 0;
    for (std::string line; std::getline(lines, line); ++frame) {
        const json f = json::parse(line);
        // Level 1 starts with 125, so the first frame with 75 is the one in which the turret's
        // price of 50 was taken.
        if (pressFrame < 0 && f["money"] == 75) pressFrame = frame;
        if (firstMinionFrame < 0 && f["minions"].get<int>() > 0) firstMinionFrame = frame;
    }
    ASSERT_GE(pressFrame, 0) << "the red turret was paid for";
    ASSERT_GE(firstMinionFrame, 0) << "the wave began";
    // Together with the next check this allows a gap of 0, 1 or 2 frames and rules out minions
    // that came before the purchase.
    EXPECT_LE(firstMinionFrame - pressFrame, 2);
    EXPECT_GE(firstMinionFrame, pressFrame);
}

// The state trace has a line a frame, counts the turret from the frame it is paid for and the projectiles it fires,
// and its hash moves with them; a second run of the same seed writes it again byte for byte, as same-play needs.
TEST(SimLevels, TheStateTraceFollowsTheTurretsAndProjectilesFrameByFrame) {
    const fs::path input = Scratch("state.txt");
    const fs::path trace = Scratch("state-trace.jsonl");
    const fs::path state = Scratch("state.jsonl");
    const fs::path again = Scratch("state-again.jsonl");
    std::ofstream(input) << "1 press start\n1.5 tap-spot 0\n2 press red\n";
    const std::string options =
        "--level 1 --input " + input.string() + " --until 12 --seed 3 --trace " + trace.string() + " --state-trace ";
    const SimRun run = Sim(options + state.string());
    const SimRun second = Sim(options + again.string());
    fs::remove(input);
    const std::string stateText = ReadAll(state);
    const std::string againText = ReadAll(again);
    std::istringstream traceLines(ReadAll(trace));
    for (const fs::path& file : {trace, state, again}) fs::remove(file);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_EQ(stateText, againText);

    std::vector<json> frames;
    for (std::string line; std::getline(traceLines, line);) frames.push_back(json::parse(line));
    std::istringstream stateLines(stateText);
    std::vector<json> states;
    for (std::string line; std::getline(stateLines, line);) states.push_back(json::parse(line));
    ASSERT_EQ(states.size(), frames.size());
    bool paid = false;
    bool fired = false;
    bool hashMovedWithATurret = false;
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(states[i]["frame"].get<int>(), static_cast<int>(i));
        paid = paid || frames[i]["money"].get<int>() == 75;  // the red turret leaves 75 of the level's 125
        EXPECT_EQ(states[i]["turrets"], paid ? 1 : 0);
        fired = fired || states[i]["projectiles"].get<int>() > 0;
        if (i > 0 && states[i]["turrets"] == 1 && states[i]["hash"] != states[i - 1]["hash"])
            hashMovedWithATurret = true;
    }
    EXPECT_TRUE(fired) << "the red turret fired at the wave";
    EXPECT_TRUE(hashMovedWithATurret);
}

TEST(SimLevels, AStateTraceThatCannotBeWrittenExitsWithTwo) {
    const SimRun run = Sim("--level 1 --until 1 --state-trace /nonexistent-folder/state.jsonl");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("--state-trace: cannot write"), std::string::npos) << run.errors;
}

}  // namespace

namespace {

class AutoBotTenLevels : public testing::TestWithParam<int> {};

// From a fresh store the reference player wins ten levels in a row, one try each: the boss levels by shooting the
// boss dead, and with money enough left each time to build on the next. scripts/bot-sweep plays more seeds.
TEST_P(AutoBotTenLevels, WinsEveryLevelAtTheFirstTry) {
    const SimRun run = Sim("--levels 10 --bot auto --report json --seed " + std::to_string(GetParam()));
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 10u) << run.output;
    for (int level = 1; level <= 10; ++level) {
        const json& r = run.reports[static_cast<std::size_t>(level - 1)];
        SCOPED_TRACE(level);
        EXPECT_EQ(r["level"], level);
        EXPECT_EQ(r["outcome"], "won");
        // Each win must move the store on by one. A lost level would be played again, and the
        // level numbers would fall behind the reports' positions.
        EXPECT_EQ(r["stored"]["level"], level + 1);
        // Levels 1 and 2 are judged by money and have no boss; from level 3 on the win has to come
        // from killing it.
        EXPECT_EQ(r["boss"]["outcome"], level >= 3 ? "killed" : "none");
    }
    EXPECT_EQ(run.errors.find("warning"), std::string::npos) << run.errors;
}

// Each seed becomes a test of its own, such as Seed2, so a failure shows which run to repeat.
INSTANTIATE_TEST_SUITE_P(Seeds, AutoBotTenLevels, testing::Values(1, 2, 3),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace

namespace {

class TutorialPlay : public testing::TestWithParam<double> {};

// Doing what the level-1 hands show wins the level: the red turret on the first hand's spot, then the red turret on
// the spot the hint points at, and nothing else; for a player who taps at once and for one who reads first.
TEST_P(TutorialPlay, TheTwoRedTurretsTheHandsShowWinLevelOne) {
    const double reaction = GetParam();
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const SimRun run = Sim("--level 1 --bot tutorial --reaction " + std::to_string(reaction) +
                               " --report json --seed " + std::to_string(seed));
        ASSERT_EQ(run.status, 0) << run.errors;
        ASSERT_EQ(run.reports.size(), 1u) << run.output;
        const json& r = run.reports[0];
        EXPECT_EQ(r["turrets"], json({{"red", 2}, {"purple", 0}, {"green", 0}}));
        EXPECT_EQ(r["outcome"], "won");
        EXPECT_EQ(r["stored"]["level"], 2);
        EXPECT_EQ(run.errors.find("warning"), std::string::npos) << run.errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Reactions, TutorialPlay, testing::Values(0.0, 2.0),
                         [](const auto& info) { return "Reaction" + std::to_string(int(info.param)); });

struct ThumbCase {
    int level;
    double tapRate;
    const char* bossOutcome;
};

void PrintTo(const ThumbCase& c, std::ostream* out) { *out << "level " << c.level << " at " << c.tapRate; }

class BossThumb : public testing::TestWithParam<ThumbCase> {};

// With the money the reference player brings from the levels before, four taps a second beat the boss of levels 4
// and 5; at two a second it reaches the queen.
TEST_P(BossThumb, FourTapsASecondBeatTheBossTwoDoNot) {
    const ThumbCase& c = GetParam();
    const fs::path store = Scratch("thumb-" + std::to_string(c.level) + "-" + std::to_string(int(c.tapRate)));
    fs::create_directories(store);
    const SimRun before = Sim("--levels " + std::to_string(c.level - 1) + " --bot auto --report json --data-dir " +
                              store.string());
    ASSERT_EQ(before.status, 0) << before.errors;
    for (const json& r : before.reports) ASSERT_EQ(r["outcome"], "won") << r.dump();
    const SimRun run = Sim("--level " + std::to_string(c.level) + " --bot auto --tap-rate " +
                           std::to_string(c.tapRate) + " --report json --data-dir " + store.string());
    fs::remove_all(store);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.reports.size(), 1u) << run.output;
    EXPECT_EQ(run.reports[0]["boss"]["outcome"], c.bossOutcome);
    EXPECT_EQ(run.reports[0]["outcome"], std::string(c.bossOutcome) == "killed" ? "won" : "lost");
}

INSTANTIATE_TEST_SUITE_P(Rates, BossThumb,
                         testing::Values(ThumbCase{4, 4, "killed"}, ThumbCase{4, 2, "reachedQueen"},
                                         ThumbCase{5, 4, "killed"}, ThumbCase{5, 2, "reachedQueen"}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) + "At" +
                                    std::to_string(int(info.param.tapRate));
                         });

}  // namespace
