/*
 * Runs the spawner through waves in a headless world and checks when it releases something, what
 * it releases and where. A test typically builds a fresh world, takes one frame so that the
 * spawner's start has run, then begins the wave with the skip, the start button or the level's
 * timer. From there it steps frames and reads the outcome by counting clones by name and by
 * looking at public fields of the level and the spawner. Values that the start overwrites, such as
 * the money, have to be set before that first frame.
 */
#include "game/waves/spawner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/turrets/camera_manager.hpp"
#include "game/turrets/gun_controller.hpp"
#include "game/waves/boss.hpp"
#include "platform/core/math.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/waves/waves_world.hpp"

using namespace engine;

namespace {

class SpawnerWorld : public WavesWorld {
public:
    // The base world is built first, so the spawner can be added to it in the initialiser list;
    // the two panels below are members too and exist by the time the body uses them.
    explicit SpawnerWorld(int levelNumber, bool stickMan = false, float frameTime = HeadlessBackend::kDefaultFrameTime)
        : WavesWorld(levelNumber, frameTime), spawner(world.CreateObject("Spawner").AddComponent<Spawner>()) {
        game.stickMan = stickMan;
        // Both sets are filled in the same colour order, so one index means the same colour in
        // enemy1 and enemy2.
        for (std::string_view tag : kMinionTags) {
            spawner.enemy1.push_back(world.resources().Load(tag));
            spawner.enemy2.push_back(world.resources().Load(StickManTemplate(tag)));
        }
        // Starts hidden, so that a test finding it active knows the running components turned it
        // on.
        skip.SetActive(false);
        level.skipButton = skip;
        level.timePanel = timePanel;
        // The path is left unbuilt on purpose: building it is part of what the spawner's start is
        // tested for.
        Path(300, false);
    }

    // Minions released so far, of one colour tag.
    int Released(std::string_view tag) const {
        // Clones carry their template's name plus a suffix, so the count follows the set this
        // level uses: "RedEnemy(Clone)" in an ordinary level, the stick-man template's name
        // otherwise.
        const std::string name = (game.stickMan ? StickManTemplate(tag) : std::string(tag)) + "(Clone)";
        return Count(name);
    }
    int Released() const {
        int all = 0;
        for (std::string_view tag : kMinionTags) all += Released(tag);
        return all;
    }
    // The colour tags of the minions, in the order they were released.
    std::vector<std::string> Order() const {
        // Relies on the world listing its objects in creation order. Any clone is taken, so in a
        // test that also loads the boss templates the boss and gun would appear here too.
        std::vector<std::string> tags;
        for (const auto& o : world.objects())
            if (o->name.ends_with("(Clone)")) tags.push_back(o->tag);
        return tags;
    }
    // Starts the wave at once, as the skip button does.
    void Skip() { level.SkipTime(); }

    Spawner& spawner;
    GameObject& skip = world.CreateObject("Skip");
    GameObject& timePanel = world.CreateObject("TimePanel");
};

// One level's expected wave. The planned size and the released count are kept apart because they
// differ in layout 3: 35 planned, 36 released.
struct WaveCase {
    int level;
    bool stickMan;
    int totalMinion;
    int redD, purpleD, greenD, pinkD;
    int released;
    // In layout 2 the 26th step only completes the wave after 25 minions, while in layout 3 the
    // 36th step both completes it and releases a minion.
    int steps;                // spawn steps taken, the completing one included
    bool red, purple, green;  // colours that walk
};

TEST(Spawner, WaveSizesAndColoursFollowTheLayout) {
    const WaveCase cases[] = {
        {1, false, 12, 0, 0, 0, 0, 12, 13, true, false, false},
        {2, false, 25, 3, 3, 0, 0, 25, 26, true, true, false},
        {3, false, 35, 3, 3, 0, 0, 36, 36, true, true, false},
        {4, false, 55, 2, 2, 2, 0, 55, 56, true, true, true},
        {5, false, 55, 1, 1, 2, 2, 55, 56, true, true, true},
        {6, false, 35, 3, 3, 0, 0, 36, 36, true, true, false},
        {7, false, 55, 2, 2, 2, 0, 55, 56, true, true, true},
        {8, false, 55, 1, 1, 2, 2, 55, 56, true, true, true},
        {9, false, 35, 3, 3, 0, 0, 36, 36, true, true, false},
        {3, true, 35, 3, 3, 0, 0, 36, 36, true, true, false},
        {4, true, 55, 2, 2, 2, 0, 55, 56, true, true, true},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.stickMan ? " stick-man" : ""));
        SpawnerWorld w(c.level, c.stickMan);
        // The sizes and the four colour numbers are set by the spawner's start, so one frame is
        // enough to read them.
        w.backend.Step();
        EXPECT_EQ(c.totalMinion, w.level.totalMinion);
        EXPECT_EQ(c.redD, w.level.redD);
        EXPECT_EQ(c.purpleD, w.level.purpleD);
        EXPECT_EQ(c.greenD, w.level.greenD);
        EXPECT_EQ(c.pinkD, w.level.pinkD);

        w.Skip();
        // Half a second per step plus 5 seconds to spare, because the interval can only stretch to
        // whole frames: 26 steps get 18 seconds.
        w.backend.RunFor(0.5f * static_cast<float>(c.steps) + 5);
        EXPECT_TRUE(w.spawner.lastMinion);
        EXPECT_EQ(c.steps, w.spawner.minionCount);
        EXPECT_EQ(c.released, w.Released());
        EXPECT_EQ(c.red, w.Released("RedEnemy") > 0);
        EXPECT_EQ(c.purple, w.Released("PurpleEnemy") > 0);
        EXPECT_EQ(c.green, w.Released("GreenEnemy") > 0);
        // No pink minion walks even in levels 5 and 8, where pinkD is 2.
        EXPECT_EQ(0, w.Released("PinkEnemy"));
        // Minions of the other set never walk.
        const bool otherSet = !c.stickMan;
        // Counts the templates of the set this level must not use, so a mix-up of enemy1 and
        // enemy2 shows even when the totals are right.
        int others = 0;
        for (std::string_view tag : kMinionTags)
            others += w.Count((otherSet ? StickManTemplate(tag) : std::string(tag)) + "(Clone)");
        EXPECT_EQ(0, others);
    }
}

TEST(Spawner, ASeedReplaysTheColourOrder) {
    auto run = [](std::uint64_t seed) {
        SpawnerWorld w(4);
        // Seeded before the first frame, so that whatever the start or the wave draws comes from
        // this seed.
        w.world.random().Seed(seed);
        w.backend.Step();
        w.Skip();
        // The 55 minions come half a second apart, about 27 seconds in all, so the whole wave is
        // out by then.
        w.backend.RunFor(30);
        return w.Order();
    };
    const std::vector<std::string> first = run(11);
    ASSERT_EQ(55u, first.size());
    EXPECT_EQ(first, run(11));
    // Guards against an order that ignores the seed, which the equality above would let through.
    EXPECT_NE(first, run(12));
}

TEST(Spawner, StartRebuildsThePathAndSetsTheCountdown) {
    SpawnerWorld w(3);
    w.backend.Step();
    ASSERT_TRUE(w.spawner.sc);
    // The length is measured along the built curve, hence the tolerance around the 300 the path
    // was made with.
    EXPECT_NEAR(300.0, w.spawner.sc->path.Length(), 0.5);
    EXPECT_FLOAT_EQ(12, w.level.timer);
    EXPECT_FLOAT_EQ(0.5f, w.spawner.spawn);
    ASSERT_EQ(4u, w.spawner.enemy.size());
    // An ordinary level takes its active list from enemy1; comparing one entry by index also shows
    // that the colour order was kept.
    EXPECT_EQ(w.spawner.enemy1[2], w.spawner.enemy[2]);
}

TEST(Spawner, OnlyLevelOneSetsTheMoney) {
    for (int levelNumber : {1, 2, 4}) {
        SCOPED_TRACE(levelNumber);
        SpawnerWorld w(levelNumber);
        // Given before the start runs: level 1 must replace the 40 with 125, the other levels must
        // leave it.
        w.game.money = 40;
        w.backend.Step();
        EXPECT_EQ(levelNumber == 1 ? 125 : 40, w.game.money);
    }
}

// The first level begins its wave when the player has spent enough, not when time is up. The cases
// sit on both sides of the limit: 99 still waits, 98 starts.
TEST(Spawner, LevelOneWaitsForTheMoneyToFallTo98) {
    const struct {
        int money;
        bool starts;
    } cases[] = {{125, false}, {99, false}, {98, true}, {75, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        SpawnerWorld w(1);
        w.backend.Step();
        // The start button is pressed here too, which makes the countdown run in other levels; 3
        // seconds later it must still read 12.
        w.level.StartGame();
        w.backend.RunFor(3);
        EXPECT_FLOAT_EQ(12, w.level.timer) << "the first level's countdown never runs down by itself";
        EXPECT_EQ(0, w.Released());

        w.game.money = c.money;
        w.backend.Step();
        // The rule ends the countdown by setting the timer to -1 rather than by releasing a minion
        // itself, so the release and the hiding of the time panel follow in the next frame.
        EXPECT_FLOAT_EQ(c.starts ? -1.0f : 12.0f, w.level.timer);
        EXPECT_EQ(0, w.Released()) << "the wave begins one spawner frame after the money rule";
        EXPECT_TRUE(w.timePanel.activeSelf());
        w.backend.Step();
        EXPECT_EQ(c.starts ? 1 : 0, w.Released("RedEnemy"));
        EXPECT_EQ(!c.starts, w.timePanel.activeSelf());
    }
}

TEST(Spawner, SkipStartsTheWaveAtTheNextFrame) {
    SpawnerWorld w(1);
    w.backend.Step();
    w.Skip();
    w.backend.Step();
    EXPECT_EQ(1, w.Released("RedEnemy"));
    EXPECT_FALSE(w.timePanel.activeSelf());
}

TEST(Spawner, TheCountdownRunsOnlyAfterTheStartButton) {
    // An eighth of a second is exact in binary, so the countdown meets whole values without
    // rounding: 16 frames take 12 to exactly 10.
    SpawnerWorld w(3, false, 0.125f);
    w.backend.Step();
    w.backend.RunFor(2);
    EXPECT_FLOAT_EQ(12, w.level.timer);
    w.level.StartGame();
    w.backend.RunFor(2);
    EXPECT_FLOAT_EQ(10, w.level.timer);
    // 79 more frames leave 0.125 on the timer, one frame short of 0.
    w.backend.RunFor(9.875f);
    EXPECT_EQ(0, w.Released());
    w.backend.Step();  // the countdown reaches 0
    EXPECT_EQ(0, w.Released());
    w.backend.Step();
    EXPECT_EQ(1, w.Released());
}

TEST(Spawner, CrossingZeroReleasesTheFirstMinionTheNextFrame) {
    SpawnerWorld w(2);
    w.backend.Step();
    // Sets the flag and the timer directly instead of waiting 12 seconds; 0.01 is less than one
    // frame, so the next frame takes the timer past 0 without ever showing 0.
    w.level.getTime = true;
    w.level.timer = 0.01f;
    w.backend.Step();
    EXPECT_LT(w.level.timer, 0);
    EXPECT_EQ(0, w.Released());
    EXPECT_TRUE(w.timePanel.activeSelf());
    w.backend.Step();
    EXPECT_EQ(1, w.Released());
    EXPECT_FALSE(w.timePanel.activeSelf());
}

TEST(Spawner, OneStepPerSpawnIntervalAndTheClockRestartsAtZero) {
    const struct {
        float frameTime;
        int framesApart;
    } cases[] = {{0.125f, 4}, {0.2f, 3}, {0.3f, 2}, {0.5f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameTime);
        SpawnerWorld w(2, false, c.frameTime);
        w.backend.Step();
        w.Skip();
        std::vector<int> releaseFrames;
        // Counts frames from the skip until four minions are out; the first comes in frame 1,
        // without waiting for an interval.
        for (int frame = 1; releaseFrames.size() < 4; ++frame) {
            const int before = w.Released();
            w.backend.Step();
            if (w.Released() > before) {
                // However long the frame, it may add just one minion.
                EXPECT_EQ(before + 1, w.Released());
                releaseFrames.push_back(frame);
            }
        }
        // For 0.3 seconds a frame this is 1, 3, 5, 7.
        EXPECT_EQ((std::vector<int>{1, 1 + c.framesApart, 1 + 2 * c.framesApart, 1 + 3 * c.framesApart}),
                  releaseFrames);
    }
}

TEST(Spawner, ALongFrameReleasesOneMinion) {
    SpawnerWorld w(4, false, 0.125f);
    w.backend.Step();
    w.Skip();
    w.backend.Step();
    ASSERT_EQ(1, w.Released());
    // Two seconds hold four spawn intervals, yet one minion comes out and the clock reads 0 again,
    // so missed steps are not made up.
    w.backend.Step(2.0f);
    EXPECT_EQ(2, w.Released());
    EXPECT_FLOAT_EQ(0, w.spawner.timer);
    // Three frames bring the clock to 0.375, still under 0.5; the fourth reaches it.
    w.backend.RunFor(0.375f);
    EXPECT_EQ(2, w.Released());
    w.backend.Step();
    EXPECT_EQ(3, w.Released());
}

TEST(Spawner, ReleasesBelowTheGroundWithItsOwnRotation) {
    SpawnerWorld w(2);
    w.spawner.transform().SetRotation(Euler(0, 90, 0));
    w.backend.Step();
    w.Skip();
    w.backend.Step();
    const auto tags = w.Order();
    ASSERT_EQ(1u, tags.size());
    const GameObject* minion = w.world.FindWithTag(tags[0]);
    ASSERT_NE(nullptr, minion);
    EXPECT_EQ(glm::vec3(0, -50, 0), minion->transform().position());
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared with 1, not its sign.
    EXPECT_NEAR(1.0f, std::abs(glm::dot(Euler(0, 90, 0), minion->transform().rotation())), 1e-5f);
}

// Both limits belong to the range: 5 and 15 show the button, 4.9 and 15.5 do not.
TEST(Spawner, TheSkipButtonIsShownWhileTheCountdownIsBetween5And15) {
    const struct {
        float timer;
        bool shown;
    } cases[] = {{15, true}, {12, true}, {5, true}, {15.5f, false}, {4.9f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        SpawnerWorld w(2);
        w.backend.Step();
        EXPECT_TRUE(w.skip.activeSelf()) << "shown from the very first frame";
        // Hidden again, so that the check below sees the decision of the next frame and not a
        // leftover. The start button is not pressed, so the timer keeps the value given here.
        w.skip.SetActive(false);
        w.level.timer = c.timer;
        w.backend.Step();
        EXPECT_EQ(c.shown, w.skip.activeSelf());
    }
}

TEST(Spawner, TheSkipButtonStaysThroughTheWave) {
    SpawnerWorld w(2);
    w.level.StartGame();
    // 12 seconds of countdown and about 8 of the wave: the timer has left the range by then, but
    // nothing has turned the button off.
    w.backend.RunFor(20);
    EXPECT_GT(w.Released(), 0);
    EXPECT_TRUE(w.skip.activeSelf());
}

struct ReleaseCase {
    int level;
    bool stickMan;
    int minions;  // released with the boss step, the 36th of layout 3 included
    bool boss;
};

TEST(Spawner, TheBossStepReleasesTheBossTheGunAndTheInstruction) {
    const ReleaseCase cases[] = {
        {3, false, 36, true},  {4, false, 55, true}, {8, false, 55, true},
        {3, true, 36, false},  {4, true, 55, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.stickMan ? " stick-man" : ""));
        SpawnerWorld w(c.level, c.stickMan);
        // The templates, the rig and the texts must exist before the boss step, which clones the
        // first, hangs the gun on the second and writes to the third.
        w.BossTemplates();
        CameraManager& rig = w.CameraRig();
        Text& instruction = w.world.CreateObject("Instruction").AddComponent<Text>();
        w.level.instructionText = instruction;
        w.level.textRect = instruction.gameObject().AddComponent<RectTransform>();
        w.backend.Step();
        w.Skip();
        while (!w.spawner.lastMinion) w.backend.Step();

        EXPECT_EQ(c.minions, w.Released());
        EXPECT_EQ(c.boss ? 1 : 0, w.Count("Boss(Clone)"));
        EXPECT_EQ(c.boss ? 1 : 0, w.Count("Gun(Clone)"));
        const bool shown = instruction.text == "KILL THE BOSS BEFORE REACH THE QUEEN!";
        EXPECT_EQ(c.boss, shown);
        // Stick-man levels end their wave with the last minion alone, so there is no boss or gun
        // to look at.
        if (!c.boss) continue;

        GameObject* boss = w.world.FindByName("Boss(Clone)");
        EXPECT_EQ(glm::vec3(0, -50, 0), boss->transform().position());
        GameObject* gun = w.world.FindByName("Gun(Clone)");
        EXPECT_EQ(&rig.gunPoint->transform(), gun->transform().parent());
        EXPECT_EQ(glm::vec3(0, -5, 0), gun->transform().localPosition()) << "the gun starts its rise";
        w.backend.Step();
        EXPECT_NEAR(1, boss->transform().position().y, 1e-4f) << "on the path after its first frame";

        TweenSystem& tweens = w.world.tweens();
        // Together with the frame above this stays just under 5 seconds, and the next 0.3 goes
        // past them, so the two checks enclose the moment the instruction closes.
        w.backend.RunFor(4.8f);
        EXPECT_TRUE(tweens.IsTweening(&instruction.transform())) << "the instruction still pulses";
        EXPECT_EQ(glm::vec3(0), gun->transform().localPosition());
        w.backend.RunFor(0.3f);
        EXPECT_FALSE(tweens.IsTweening(&instruction.transform())) << "closed 5 seconds after the boss step";
    }
}

// Won mid-wave (a kill-all volley, say) or lost: the level's number may already be the next one's, and its wave
// must neither go on nor turn into that level's wave and boss.
TEST(Spawner, ADecidedLevelReleasesNothingMoreAndNoBoss) {
    // The cases stop a wave before its first minion, in the middle and just before its last one,
    // such as 35 of 36 in level 3 and 54 of 55 in level 4.
    const struct {
        int level;
        bool won;
        int decidedAt;  // minions released when the level is decided
    } cases[] = {
        {1, true, 5}, {2, true, 10}, {2, true, 24}, {3, true, 20}, {3, true, 35},
        {4, true, 54}, {5, false, 30}, {4, false, 0}, {3, false, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.won ? " won" : " lost") + " after " +
                     std::to_string(c.decidedAt));
        SpawnerWorld w(c.level);
        // Given although no boss may come: with templates and a rig in place, a boss step taken by
        // mistake would leave clones to be counted.
        w.BossTemplates();
        w.CameraRig();
        Text& instruction = w.world.CreateObject("Instruction").AddComponent<Text>();
        w.level.instructionText = instruction;
        w.backend.Step();
        w.Skip();
        while (w.Released() < c.decidedAt) w.backend.Step();
        const int steps = w.spawner.minionCount;
        if (c.won)
            w.level.Success();
        else
            w.level.Fail();
        // Winning moves the level number on at once, so a spawner that went on would be reading
        // the next level's number.
        ASSERT_EQ(c.level + (c.won ? 1 : 0), w.game.level);

        // Longer than the rest of any of these waves, at most about 28 seconds, so a late step
        // could not hide.
        w.backend.RunFor(60);
        EXPECT_EQ(steps, w.spawner.minionCount) << "no spawn step after the level was decided";
        // A won level's sweep has removed its minions; a lost level's walk on.
        EXPECT_EQ(c.won ? 0 : c.decidedAt, w.Released());
        EXPECT_EQ(0, w.Count("Boss(Clone)"));
        EXPECT_EQ(0, w.Count("Gun(Clone)"));
        EXPECT_EQ("", instruction.text) << "no boss instruction";
    }
}

}  // namespace
