#include "app/shot/level_player.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/simulator.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/world.hpp"
#include "tests/support/temp_folder.hpp"

namespace app::test {
namespace {

namespace fs = std::filesystem;

// The shot path stops where `hueward sim --until SECONDS` stops, in the same state.
class PlaysAsSim : public testing::Test {
protected:
    // The last line of sim's trace of one level played to seconds.
    nlohmann::json SimEnd(int level, const std::string& timeline, double seconds) {
        std::ofstream(folder / "play.txt") << timeline;
        SimOptions options;
        options.game.content.level = level;
        options.inputFile = (folder / "play.txt").string();
        options.until = Until::Seconds;
        options.untilSeconds = seconds;
        options.traceFile = (folder / "trace.jsonl").string();
        std::ostringstream out, err;
        EXPECT_EQ(RunSim(options, out, err), 0) << err.str();
        std::ifstream trace(*options.traceFile);
        std::string line, last;
        while (std::getline(trace, line)) last = line;
        return nlohmann::json::parse(last);
    }

    static int MinionsPresent() {
        int present = 0;
        for (const MinionColour& colour : kMinionColours)
            present += static_cast<int>(engine::FindAllWithTag(colour.minionTag).size());
        return present;
    }

    TempFolder temp{"as-sim"};
    const fs::path folder = temp.path();
};

TEST_F(PlaysAsSim, SameStateAtTheSameMoment) {
    const struct {
        int level;
        std::string timeline;
        double seconds;
    } cases[] = {
        {1, "1 press start\n2 press skip\n", 6.0},
        {4, "1 press start\n2 key space\n", 20.0},
        {2, "0 press start\n", 15.5},
    };
    for (const auto& c : cases) {
        const nlohmann::json sim = SimEnd(c.level, c.timeline, c.seconds);
        std::string error;
        LevelPlayer player(c.level, 1, *ParseTimeline(c.timeline, "play.txt", error), "play.txt");
        player.PlayTo(c.seconds);
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_NEAR(player.elapsed(), sim["t"].get<double>(), 1e-3);
        EXPECT_NEAR(LevelManager::instance->timer, sim["timer"].get<float>(), 1e-3f);
        EXPECT_EQ(GameManager::instance->money, sim["money"].get<int>());
        EXPECT_EQ(LevelManager::instance->totalMinion, sim["totalMinion"].get<int>());
        EXPECT_EQ(MinionsPresent(), sim["minions"].get<int>());
        EXPECT_GT(MinionsPresent(), 0);
    }
}

// A shot plays on its picture's screen: a tap given in the sim's pixels lands at the same share of it, so on a
// phone-shaped picture of half the size it still hits the build spot under it (level 4's spot 4, at 597, 1330 on
// the sim's screen), and the turret built there leaves the money sim leaves.
TEST_F(PlaysAsSim, OnAPictureOfAnotherSizeATapLandsAtItsShare) {
    const std::string timeline = "1 press start\n1.2 key space\n1.5 tap 597 1330\n2 press red\n";
    const nlohmann::json sim = SimEnd(4, timeline, 3.0);
    std::string error;
    LevelPlayer player(4, 1, *ParseTimeline(timeline, "play.txt", error), "play.txt", 60, {540, 960});
    player.PlayTo(3.0);
    EXPECT_EQ(player.world().screenSize(), glm::ivec2(540, 960));
    EXPECT_EQ(sim["money"].get<int>(), 500 - 50) << "sim built a red turret with the money key's 500";
    EXPECT_EQ(GameManager::instance->money, sim["money"].get<int>());
}

// The game's managers are one per program, so the two runs take turns.
TEST_F(PlaysAsSim, PlayingOnInStepsEndsWhereOneCallEnds) {
    const std::string timeline = "1 press start\n2 key space\n3 key space\n";
    struct End {
        int money = 0;
        int minions = 0;
        float timer = 0;
    };
    auto play = [&](std::initializer_list<double> stops) {
        std::string error;
        LevelPlayer player(4, 1, *ParseTimeline(timeline, "play.txt", error), "play.txt");
        for (const double to : stops) player.PlayTo(to);
        return End{GameManager::instance->money, MinionsPresent(), LevelManager::instance->timer};
    };
    const End once = play({16.0});
    const End steps = play({1.0, 2.0, 2.5, 3.0, 3.0, 16.0});
    EXPECT_EQ(once.money, 1000);
    EXPECT_EQ(steps.money, once.money);
    EXPECT_EQ(steps.minions, once.minions);
    EXPECT_FLOAT_EQ(steps.timer, once.timer);
}

// A pause the timeline does not resume stops the picture's play where game time stands; one it resumes plays on to
// the moment asked for.
TEST_F(PlaysAsSim, APauseLeftOnStopsThePlayWhereItStands) {
    std::string error;
    {
        LevelPlayer player(2, 1, *ParseTimeline("0.5 press start\n3 press pause\n", "play.txt", error), "play.txt");
        player.PlayTo(10);
        EXPECT_TRUE(player.world().paused());
        EXPECT_NEAR(player.elapsed(), 3, 1e-3);
    }
    LevelPlayer player(2, 1, *ParseTimeline("0.5 press start\n3 press pause\n3 hold 1\n3 press resume\n", "play.txt",
                                            error),
                       "play.txt");
    player.PlayTo(10);
    EXPECT_FALSE(player.world().paused());
    EXPECT_NEAR(player.elapsed(), 10, 1e-3);
}

}  // namespace
}  // namespace app::test
