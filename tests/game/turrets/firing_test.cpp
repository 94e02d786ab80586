// Turrets firing: the reload clock, aiming and spinning, muzzles, grow-and-release, the level-1 hint and the
// kill-all volley.
#include <gtest/gtest.h>

#include "game/turrets/fire_script.hpp"
#include "game/turrets/turret_colours.hpp"
#include "platform/core/math.hpp"
#include "tests/game/turrets/turret_world.hpp"

using namespace engine;

namespace {

// Dereferences the component unchecked, so the object passed must carry a FireScript.
const FireScript& ScriptOf(const GameObject* shot) { return *shot->GetComponent<FireScript>(); }

TEST(TurretFiring, AnIdleTurretFiresOnTheFrameAHeadArrivesThenAtItsInterval) {
    for (std::size_t colour = 0; colour < 4; ++colour) {
        const TurretColour& row = kTurretColours[colour];
        SCOPED_TRACE(row.colour->minionTag);
        TurretWorld w;
        w.Tower(colour);
        w.Step(Frames(3));  // the reload clock runs while the turret is idle
        EXPECT_TRUE(w.Shots(row.colour->projectileTemplate).empty());

        GameObject& minion = w.Minion(row.colour->minionTag, kInside);
        w.Step();
        EXPECT_EQ(w.Shots(row.colour->projectileTemplate).size(), 1u);
        // Losing the head does not reset the clock: the next head is fired at once the interval is over.
        minion.transform().SetPosition(kOutside);
        // The first minion has just been moved out, so this one becomes the new head. The second
        // shot is due one full interval after the first: nothing on the frame before, one on the
        // frame itself.
        w.Minion(row.colour->minionTag, kInside);
        w.Step(Frames(row.shotReload) - 1);
        EXPECT_EQ(w.Shots(row.colour->projectileTemplate).size(), 1u);
        w.Step();
        EXPECT_EQ(w.Shots(row.colour->projectileTemplate).size(), 2u);
    }
}

TEST(TurretFiring, RedAimsAtItsHeadAndPinkSpinsWithoutAiming) {
    TurretWorld w;
    GameObject& red = w.Tower(0);
    GameObject& pink = w.Tower(3, {20, 0, 0});
    w.Minion("RedEnemy", {3, 0, 0});
    w.Minion("PinkEnemy", {23, 0, 0});
    w.Step(Frames(0.5f));
    const glm::vec3 aim = red.transform().forward();
    EXPECT_NEAR(aim.x, 1, 1e-4);
    // The spin runs at 120 degrees a second, so half a second gives 60. Had pink aimed at its
    // minion, which lies along +x from it, the yaw would be 90, so the two behaviours cannot be
    // confused.
    EXPECT_NEAR(EulerAngles(pink.transform().rotation()).y, 120 * 0.5f, 1e-2);
}

TEST(TurretFiring, PurpleStartsAtTheSecondMuzzleAndAlternates) {
    TurretWorld w;
    GameObject& turret = w.Tower(1);
    auto& purple = *turret.GetComponent<PurpleTower>();
    w.Minion("PurpleEnemy", kInside);
    // This frame only queues the minion; the clock has barely started, so no shot is out yet and
    // the loop can expect exactly one more per pass.
    w.Step();
    // Child indices on the turret's transform: the second muzzle fires first, then the first, then
    // the second again.
    const int muzzles[] = {1, 0, 1};
    for (std::size_t shot = 0; shot < 3; ++shot) {
        purple.reload = 2;  // a shot every frame
        w.Step();
        const std::vector<GameObject*> shots = w.Shots("PurpleFire");
        // Guards the back() below and shows that the newest shot is the last in the list.
        ASSERT_EQ(shots.size(), shot + 1);
        // A shot stands at its muzzle until its first frame.
        EXPECT_EQ(shots.back()->transform().position(), turret.transform().GetChild(muzzles[shot]).position());
    }
}

TEST(TurretFiring, GreenGrowsItsShotAndReleasesItAtTheHeadOfThatMoment) {
    TurretWorld w;
    GameObject& turret = w.Tower(2);
    auto& green = *turret.GetComponent<GreenTower>();
    GameObject& first = w.Minion("GreenEnemy", kInside);
    w.Step(Frames(1));
    ASSERT_EQ(w.Shots("GreenFire").size(), 1u);
    GameObject* shot = w.Shots("GreenFire")[0];
    // While it grows, a green shot has no target and is not ready, so it stays held back.
    EXPECT_FALSE(ScriptOf(shot).target);
    EXPECT_FALSE(ScriptOf(shot).isReady);

    // The head changes while the shot grows.
    Destroy(first);
    // With the first head destroyed, this is the minion the shot must get. A target picked at
    // firing time would have been the first one, so the check below proves that the choice is made
    // at release.
    GameObject& second = w.Minion("GreenEnemy", kInside);
    w.Step(Frames(0.5f));
    EXPECT_FALSE(ScriptOf(shot).isReady);
    w.Step(Frames(0.5f));
    // 1.25 on all axes is the full-grown size, reached by the time the shot is released.
    EXPECT_EQ(shot->transform().localScale(), glm::vec3(1.25f));
    EXPECT_EQ(ScriptOf(shot).target.get(), &second);
    EXPECT_TRUE(ScriptOf(shot).isReady);
    EXPECT_EQ(green.cast, 1);
}

TEST(TurretFiring, AGreenTurretTappedReleasesItsNextShotWithoutAGrow) {
    TurretWorld w;
    GameObject& turret = w.Tower(2);
    auto& green = *turret.GetComponent<GreenTower>();
    w.Minion("GreenEnemy", kInside);
    w.Step();
    // Setting cast to 0 stands in for the tap. The shot that follows skips the grow, and cast is
    // back at 1 afterwards, so one tap serves one shot.
    green.cast = 0;
    while (w.Shots("GreenFire").empty()) w.Step();
    w.Step();
    EXPECT_TRUE(ScriptOf(w.Shots("GreenFire")[0]).isReady) << "released on the frame after it was fired";
    EXPECT_EQ(green.cast, 1);
}

// Pink fires every half second and each grow lasts a second, so a grow's end releases the shot fired last.
TEST(TurretFiring, PinkReleasesTheShotFiredLastAndKeepsItsShotsOnTheTurret) {
    TurretWorld w;
    GameObject& turret = w.Tower(3);
    w.Minion("PinkEnemy", kInside);
    // Pink starts with its clock at the shot threshold, so the first frame with a head already
    // fires.
    w.Step();
    ASSERT_EQ(w.Shots("PinkFire").size(), 1u);
    GameObject* firstShot = w.Shots("PinkFire")[0];
    EXPECT_EQ(firstShot->transform().parent(), &turret.transform());
    w.Step(Frames(1));
    const std::vector<GameObject*> shots = w.Shots("PinkFire");
    // Shots leave at 0, 0.5 and 1 second after the first. The first shot's grow ends at 1 second,
    // by which time the third is the latest, so the third is released while the first, though
    // full-grown, stays held back.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(firstShot->transform().localScale(), glm::vec3(1.25f, 1.25f, 0.5f));
    EXPECT_FALSE(ScriptOf(firstShot).isReady);
    EXPECT_TRUE(ScriptOf(shots[2]).isReady);

    // Never released, the first shot ends four seconds after it was fired.
    const double fired = w.world.clock().time - 1;
    while (!w.Shots("PinkFire").empty() && w.Shots("PinkFire").front() == firstShot) w.Step();
    // The first shot was fired one second before the loop began, hence the subtraction above. The
    // loop merely compares its pointer, since the object is gone once the four seconds are over.
    // Two frames of slack cover the rounding of the lifetime to whole frames.
    EXPECT_NEAR(w.world.clock().time - fired, 4, 2 * kTurretFrame);
}

TEST(TurretFiring, TheThirdRedShotOnLevelOneShowsTheHintOnce) {
    for (int levelNumber : {1, 2}) {
        SCOPED_TRACE(levelNumber);
        TurretWorld w(levelNumber);
        GameObject& layout = w.world.CreateObject("level-1(Clone)");
        GameObject& hint = w.world.CreateObject("Hint", &layout.transform());
        // Hint and hands start inactive, so finding one active later means that the turret
        // switched it on.
        hint.SetActive(false);
        for (int i = 0; i < 3; ++i) {
            w.level.hand.emplace_back(w.world.CreateObject("Hand"));
            w.level.hand.back()->SetActive(false);
        }
        GameObject& first = w.Tower(0);
        w.Minion("RedEnemy", kInside);
        // Shots at 1, 3 and 5 seconds.
        w.Step(Frames(4.9f));
        EXPECT_FALSE(hint.activeSelf());
        // 4.9 seconds cover two shots; 0.2 more pass the 5-second mark and add the third.
        w.Step(Frames(0.2f));
        // The count rises with shots on both levels, so level 2 reaches three as well and still
        // shows nothing.
        EXPECT_EQ(first.GetComponent<TowerScript>()->killCount, 3);
        const bool shown = levelNumber == 1;
        EXPECT_EQ(hint.activeSelf(), shown);
        EXPECT_EQ(w.level.hand[2]->activeSelf(), shown);
        EXPECT_EQ(w.level.firstBlood, shown);

        // Another red turret's third shot shows nothing more.
        hint.SetActive(false);
        // Hint and hand are switched off again first, otherwise a second showing could not be told
        // from the first. The 5.2 seconds that follow are long enough for the new turret's third
        // shot.
        w.level.hand[2]->SetActive(false);
        w.Tower(0, {0, 0, 1});
        w.Step(Frames(5.2f));
        EXPECT_FALSE(hint.activeSelf());
        EXPECT_FALSE(w.level.hand[2]->activeSelf());
    }
}

TEST(TurretFiring, TheVolleyFiresAtEveryMinionOfTheColourAndRedClosesTheLevel) {
    for (std::size_t colour = 0; colour < 4; ++colour) {
        const TurretColour& row = kTurretColours[colour];
        SCOPED_TRACE(row.colour->minionTag);
        TurretWorld w;
        GameObject& turret = w.Tower(colour);
        GameObject& near = w.Minion(row.colour->minionTag, kInside);
        GameObject& far = w.Minion(row.colour->minionTag, kOutside);
        // A minion of another colour as a decoy: the exact shot count below fails if the volley
        // aims at it too.
        w.Minion(colour == 0 ? "GreenEnemy" : "RedEnemy", kOutside);
        w.Step();
        // Ordinary firing may already have produced a shot in this first frame, so volley shots
        // are counted and indexed from this number on.
        const std::size_t ordinary = w.Shots(row.colour->projectileTemplate).size();
        w.level.hitAll = true;
        w.Step();
        const std::vector<GameObject*> shots = w.Shots(row.colour->projectileTemplate);
        if (row.volley == Volley::None) {
            EXPECT_EQ(shots.size(), ordinary);
            continue;
        }
        ASSERT_EQ(shots.size(), ordinary + 2);
        // Volley shots come in the order the minions were created, and the far one is included
        // although it stands out of range.
        EXPECT_EQ(ScriptOf(shots[ordinary]).target.get(), &near);
        EXPECT_EQ(ScriptOf(shots[ordinary + 1]).target.get(), &far);
        EXPECT_EQ(ScriptOf(shots[ordinary + 1]).speed, 150);
        // Both volley shots leave from the first muzzle, also for purple, whose ordinary fire
        // starts at the second.
        const glm::vec3 muzzle = turret.transform().GetChild(0).position();
        EXPECT_EQ(shots[ordinary]->transform().position(), muzzle);
        EXPECT_EQ(shots[ordinary + 1]->transform().position(), muzzle);
        w.Step();
        EXPECT_EQ(w.Shots(row.colour->projectileTemplate).size(), ordinary + 2) << "the volley comes once";
    }
}

TEST(TurretFiring, AVolleyWithNoMinionsStillWinsHalfASecondLaterForRed) {
    // Stops before pink, the fourth colour.
    for (std::size_t colour = 0; colour < 3; ++colour) {
        SCOPED_TRACE(kTurretColours[colour].colour->minionTag);
        TurretWorld w;
        int wins = 0;
        w.level.endGameEvent.AddListener([&wins](bool won) { wins += won ? 1 : 0; });
        w.level.totalMinion = 20;
        w.level.hitAll = true;
        w.Tower(colour);
        w.Step();
        EXPECT_TRUE(w.Shots(kTurretColours[colour].colour->projectileTemplate).empty());
        // The volley frame has already run, so these frames end one short of half a second after
        // it and the next one completes it.
        w.Step(Frames(0.5f) - 1);
        EXPECT_FALSE(w.level.isOver);
        w.Step();
        const bool closes = colour == 0;
        EXPECT_EQ(w.level.isOver, closes);
        EXPECT_EQ(wins, closes ? 1 : 0);
        // Red's win lifts the total from 20 to 100 and moves the game from level 4 to 5; purple
        // and green leave both as they were.
        EXPECT_EQ(w.level.totalMinion, closes ? 100 : 20);
        EXPECT_EQ(w.game.level, closes ? 5 : 4);
    }
}

}  // namespace
