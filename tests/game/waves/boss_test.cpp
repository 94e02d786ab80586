/*
 * Puts a cloned boss on a path in a simulated world and checks its strength, its health bar, its
 * death and its final approach to the queen. The tests run the frames themselves: a shot or a
 * trigger is handed to the boss, and a frame must pass before its removal and a won level show. A
 * dead boss goes away with its object, so tests that outlive it hold a Ref to the object and read
 * the boss's own fields before that frame.
 */
#include "game/waves/boss.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/turrets/camera_manager.hpp"
#include "game/waves/health_bar.hpp"
#include "game/waves/queen.hpp"
#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/image.hpp"
#include "tests/game/waves/waves_world.hpp"

using namespace engine;

namespace {

constexpr float kEndZ = 150;  // where the end trigger crosses the path

class BossWorld : public WavesWorld {
public:
    explicit BossWorld(int levelNumber = 3, float frameTime = 0.02f) : WavesWorld(levelNumber, frameTime) {
        BossTemplates();
        Path(300);
    }

    // The boss as the boss release clones it, after its first frame on the path.
    Boss& Walking() {
        // The clone starts far below, at y -50, and the step that follows brings it onto the path,
        // so its position means something only after that step. glm takes w first, so {1, 0, 0, 0}
        // is no rotation.
        GameObject& object = *Instantiate(world.resources().Load("Boss"), {0, -50, 0}, {1, 0, 0, 0});
        backend.Step();
        return *object.GetComponent<Boss>();
    }
    float Fill(const Boss& boss) const { return boss.healthBar->fill->fillAmount(); }
    // The level as the player sees it: won, lost or still running.
    bool Won() const { return level.isOver && !level.isFail; }
};

TEST(Boss, StrengthFollowsTheLevelModThree) {
    // Remainder 0 gives speed 15 and health 25, remainder 1 gives 20 and 30, remainder 2 gives 25
    // and 35. Level 11 leaves 2, so it matches levels 5 and 8.
    const struct {
        int level;
        float speed;
        int health;
    } cases[] = {{3, 15, 25}, {6, 15, 25}, {4, 20, 30}, {7, 20, 30}, {5, 25, 35}, {8, 25, 35}, {11, 25, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        BossWorld w(c.level);
        Boss& boss = w.Walking();
        EXPECT_FLOAT_EQ(c.speed, boss.speed);
        EXPECT_EQ(c.health, boss.health);
        EXPECT_FLOAT_EQ(0, boss.positionX);
        // Taken after the first frame, so that one second of walking adds just the speed: 15 units
        // at level 3.
        const float z = boss.transform().position().z;
        w.backend.RunFor(1);
        EXPECT_NEAR(z + c.speed, boss.transform().position().z, 0.01f) << "walks the centre line at its speed";
        EXPECT_NEAR(0, boss.transform().position().x, 1e-4f);
        EXPECT_NEAR(1, boss.transform().position().y, 1e-4f);
    }
}

TEST(Boss, TwentyFiveShotsKillALevelThreeBossAndWinTheLevel) {
    BossWorld w(3);
    Boss& boss = w.Walking();
    const Ref<GameObject> object = boss.gameObject();
    EXPECT_FLOAT_EQ(1, w.Fill(boss));
    // The 0.4 seconds after each shot let the bar finish its glide, so ten shots leave it at 15 /
    // 25 = 0.6.
    for (int shot = 0; shot < 10; ++shot) {
        boss.TakeDamage();
        w.backend.RunFor(0.4f);
    }
    EXPECT_EQ(15, boss.health);
    EXPECT_NEAR(0.6f, w.Fill(boss), 1e-5f);

    // Fourteen shots with no frame between them must each count. They bring the total to 24 and
    // leave one point of health, so the boss still lives.
    for (int shot = 10; shot < 24; ++shot) boss.TakeDamage();
    w.backend.Step();
    EXPECT_FALSE(boss.isDead);
    EXPECT_FALSE(w.Won());
    EXPECT_EQ(0, w.Count("BossDead(Clone)"));

    boss.TakeDamage();
    // Health is read before the step, because the boss is destroyed in it and the reference would
    // dangle.
    EXPECT_EQ(0, boss.health);
    w.backend.Step();
    EXPECT_EQ(1, w.Count("BossDead(Clone)"));
    EXPECT_TRUE(w.Won());
    EXPECT_FALSE(object) << "the boss is removed";
}

// One shot of 25 takes the bar to 24 / 25 = 0.96, the second to 23 / 25 = 0.92.
TEST(Boss, ASecondShotWithinTheFillTimeStartsFromTheFirstOnesEnd) {
    BossWorld w(3);
    Boss& boss = w.Walking();
    boss.TakeDamage();
    w.backend.RunFor(0.1f);
    const float midway = w.Fill(boss);
    EXPECT_GT(midway, 0.96f);
    EXPECT_LT(midway, 1.0f);
    boss.TakeDamage();
    // No frame has passed since the second shot, so the jump to 0.96 must happen inside TakeDamage
    // itself.
    EXPECT_NEAR(0.96f, w.Fill(boss), 1e-5f) << "the first glide jumps to its end";
    w.backend.Step();
    EXPECT_LT(w.Fill(boss), 0.96f);
    EXPECT_GT(w.Fill(boss), 0.92f);
    w.backend.RunFor(0.3f);
    EXPECT_NEAR(0.92f, w.Fill(boss), 1e-5f);
}

TEST(Boss, TheHealthBarFacesTheCameraRig) {
    BossWorld w(3);
    CameraManager& rig = w.CameraRig();
    rig.transform().SetPosition({-20, 40, -30});
    Boss& boss = w.Walking();
    // The boss walks for half a second, so a bar turned only once at the start would no longer
    // point at the rig.
    w.backend.RunFor(0.5f);
    const Transform& bar = boss.healthBar->transform();
    const glm::vec3 toRig = glm::normalize(rig.transform().position() - bar.position());
    EXPECT_NEAR(1, glm::dot(bar.forward(), toRig), 1e-4f);
}

TEST(Boss, ReachingTheQueenLosesTheLevelForGood) {
    BossWorld w(3);
    GameObject& splash = w.world.CreateObject("BossSplash");
    splash.SetActive(false);
    w.level.bossSplash = splash;
    const glm::vec3 queenAt{0, 0, 170};
    w.NewQueen(queenAt);
    w.Volume("EndTrigger", {0, 1, kEndZ}, {12, 6, 1});
    // The volume lies 6 below the queen, near the point 9.5 below her that the boss heads for once
    // it leaves the path.
    const Ref<GameObject> queenVolume = w.Volume("Queen", queenAt + glm::vec3(0, -6, 0), {4, 4, 4}).gameObject();
    Boss& boss = w.Walking();
    const Ref<GameObject> object = boss.gameObject();

    while (!boss.isOver && w.world.clock().time < 20) w.backend.Step();
    // The clock limit in the loop ends the wait if the trigger is never met, and this check then
    // reports it.
    ASSERT_TRUE(boss.isOver);
    EXPECT_NEAR(kEndZ, boss.transform().position().z, 1);
    EXPECT_FALSE(boss.onWay);
    const glm::vec3 below = queenAt + glm::vec3(0, -9.5f, 0);
    // The approach has a speed of its own: 20 units a second for 0.2 seconds is 4 units, though
    // this boss walks at 15.
    const float before = glm::distance(boss.transform().position(), below);
    w.backend.RunFor(0.2f);
    EXPECT_NEAR(before - 4, glm::distance(boss.transform().position(), below), 0.01f) << "20 units a second";

    while (object && w.world.clock().time < 30) w.backend.Step();
    ASSERT_FALSE(object);
    EXPECT_FALSE(queenVolume) << "the queen's volume is destroyed";
    EXPECT_EQ(1, w.Count("QueenDead(Clone)"));
    EXPECT_EQ(1, w.Count("BossDead(Clone)"));
    // Had isOver come first, Fail would have found the level over and done nothing.
    EXPECT_TRUE(w.level.isFail);
    EXPECT_TRUE(w.level.isOver);
    EXPECT_EQ(w.level.failCause, FailCause::BossReachedQueen);
    EXPECT_TRUE(splash.activeSelf());
    // A win reported after the loss must change nothing, neither the outcome nor the level number.
    w.level.Success();
    EXPECT_FALSE(w.Won());
    EXPECT_EQ(3, w.game.level) << "the level is not raised";
}

TEST(Boss, ALevelDecidedOtherwiseFreezesTheBossOnThePathButNotOnItsApproach) {
    for (bool approaching : {false, true}) {
        SCOPED_TRACE(approaching ? "approaching" : "on the path");
        BossWorld w(4);
        // At 400 the queen is too far to be reached in the time the test runs, so the approach is
        // still going on when it is measured.
        w.NewQueen({0, 0, 400});
        Boss& boss = w.Walking();
        w.backend.RunFor(0.5f);
        if (approaching) {
            Collider& end = w.Volume("EndTrigger");
            boss.OnTriggerEnter(end);
        }
        w.level.Fail();
        w.backend.Step();
        // Both speeds drop to 0 in either case, yet the approaching boss still covers 20 units in
        // the next second, since its approach does not use this field.
        EXPECT_FLOAT_EQ(0, boss.speed);
        EXPECT_FLOAT_EQ(0, boss.blendSpeed);
        EXPECT_FALSE(boss.onWay);
        const glm::vec3 at = boss.transform().position();
        const float weight = boss.blendShape;
        w.backend.RunFor(1);
        EXPECT_FLOAT_EQ(weight, boss.blendShape) << "the walk cycle stops";
        if (approaching)
            EXPECT_NEAR(20, glm::distance(at, boss.transform().position()), 0.01f);
        else
            EXPECT_EQ(at, boss.transform().position());
    }
}

TEST(Boss, InJumpToQueenModeTheEndTriggerStartsOneLeapAndTheZoom) {
    BossWorld w(3);
    w.game.jumpToQueen = true;
    const glm::vec3 zoomAt{3, 20, -40};
    CameraManager& rig = w.CameraRig(zoomAt);
    // The queen is out of reach, so nothing but the leap ends within the test.
    w.NewQueen({0, 0, 2000});
    Boss& boss = w.Walking();
    Collider& end = w.Volume("EndTrigger");

    boss.OnTriggerEnter(end);
    EXPECT_TRUE(w.level.jumpOnQueen);
    EXPECT_EQ(zoomAt, rig.pos) << "the zoom position is found as the leap starts";
    EXPECT_TRUE(boss.isOver);
    const float ground = boss.transform().position().y;
    w.backend.RunFor(0.5f);
    boss.OnTriggerEnter(end);  // a second entry starts no second leap
    // The leap is 1.26 seconds old here and 25 units up; about a second later it is back at its
    // starting height. A restart at 0.5 seconds could upset both readings.
    w.backend.RunFor(0.76f);
    EXPECT_NEAR(ground + 25, boss.transform().position().y, 0.01f);
    w.backend.RunFor(1.01f);
    EXPECT_NEAR(ground, boss.transform().position().y, 0.01f);
}

}  // namespace
