/*
 * Checks what happens to ordinary minions and stick men when they are shot, reach the queen, meet
 * a destroyer or outlive the level. Most tests hand colliders straight to the minion's trigger
 * handler and then compare money, the minion count, and the effects and marks left behind. A fresh
 * world starts with 100 money and a count of 50, which the expected values build on. Payment and
 * counting show at once, while a destroyed object disappears only in the next frame, so the tests
 * step before they look for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "game/waves/enemy.hpp"
#include "game/waves/stick_man.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"
#include "tests/game/waves/waves_world.hpp"

using namespace engine;

namespace {

constexpr bool kKinds[] = {false, true};  // ordinary minion, stick man

// Calls the handler directly, so a test can choose the order of several touches and fit them all
// into one frame.
void Enter(GameObject& minion, Collider& other) { WavesWorld::MinionOf(minion).OnTriggerEnter(other); }

TEST(Minion, AMatchingProjectilePaysLeavesRemainsAndRemovesBoth) {
    const struct {
        std::string_view tag, ball;
        int reward;
        std::string_view effect, mark;
    } cases[] = {
        {"RedEnemy", "Ball", 15, "RedDead", "areaRed"},
        {"PurpleEnemy", "Ball3", 20, "PurpleDead", "areaPurple"},
        {"GreenEnemy", "Ball2", 25, "GreenDead", "areaGreen"},
    };
    for (bool stickMan : kKinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(TemplateOf(c.tag, stickMan));
            MinionWorld w;
            GameObject& minion = w.Walking(c.tag, stickMan);
            // Position and rotation are kept from before the hit, to compare with the remains.
            const glm::vec3 at = minion.transform().position();
            const glm::quat facing = minion.transform().rotation();
            Collider& ball = w.Volume(c.ball);
            Enter(minion, ball);

            // Everything up to the next step is checked in the same frame as the hit: minion and
            // ball are already marked destroyed but can still be read.
            EXPECT_EQ(100 + c.reward, w.game.money);
            EXPECT_EQ(49, w.level.totalMinion);
            EXPECT_EQ(1, w.MediumTaps());
            EXPECT_TRUE(ball.gameObject().destroyed());
            EXPECT_TRUE(minion.destroyed());
            const GameObject* effect = w.world.FindByName(std::string(c.effect) + "(Clone)");
            const GameObject* mark = w.world.FindByName(std::string(c.mark) + "(Clone)");
            ASSERT_NE(nullptr, effect);
            ASSERT_NE(nullptr, mark);
            EXPECT_EQ(at, effect->transform().position());
            // A quaternion and its negative are the same rotation, hence the absolute value. The
            // effect is turned -90 degrees about x whatever way the minion faced, while the mark
            // takes over the minion's rotation.
            EXPECT_NEAR(1.0f, std::abs(glm::dot(Euler(-90, 0, 0), effect->transform().rotation())), 1e-5f);
            EXPECT_NEAR(0, glm::distance(at + glm::vec3(0, 0.2f, 0), mark->transform().position()), 1e-5f);
            EXPECT_NEAR(1.0f, std::abs(glm::dot(facing, mark->transform().rotation())), 1e-5f);

            // The Ref turns empty once the object is really gone, which takes a frame. The two
            // remains are the effect and the mark, and they stay.
            Ref<GameObject> gone(minion);
            w.backend.Step();
            EXPECT_FALSE(gone);
            EXPECT_EQ(2, w.Remains());
        }
}

// The table holds the pairs that do not match. Pink appears with all three balls, because none of
// them kills it.
TEST(Minion, AProjectileOfAnotherColourOnlyTaps) {
    const struct {
        std::string_view tag, ball;
    } cases[] = {
        {"RedEnemy", "Ball3"},    {"RedEnemy", "Ball2"},  {"PurpleEnemy", "Ball"},
        {"PurpleEnemy", "Ball2"}, {"GreenEnemy", "Ball"}, {"GreenEnemy", "Ball3"},
        {"PinkEnemy", "Ball"},    {"PinkEnemy", "Ball2"}, {"PinkEnemy", "Ball3"},
    };
    for (bool stickMan : kKinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(TemplateOf(c.tag, stickMan) + " hit by " + std::string(c.ball));
            MinionWorld w;
            GameObject& minion = w.Walking(c.tag, stickMan);
            Collider& ball = w.Volume(c.ball);
            Enter(minion, ball);
            w.backend.Step();
            // The tap is given although nothing is paid, counted or removed, and the ball flies on
            // to hit something else.
            EXPECT_EQ(1, w.MediumTaps());
            EXPECT_EQ(100, w.game.money);
            EXPECT_EQ(50, w.level.totalMinion);
            EXPECT_FALSE(ball.gameObject().destroyed());
            EXPECT_FALSE(minion.destroyed());
            EXPECT_EQ(0, w.Remains());
        }
}

TEST(Minion, OtherVolumesGiveNoTap) {
    MinionWorld w;
    GameObject& minion = w.Walking("RedEnemy");
    Enter(minion, w.Volume("EndTrigger"));
    Enter(minion, w.Volume("Untagged"));
    EXPECT_EQ(0, w.MediumTaps());
    EXPECT_FALSE(minion.destroyed());
}

// The sweep pays a flat 25, not the 15, 20 or 25 of a shot: 4 red, 3 purple and 3 green make 10 x
// 25 = 250. Pink minions go unpaid and leave nothing behind, but all 12 come off the count.
TEST(Minion, TheLevelOverSweepPays25ForEveryColouredMinion) {
    for (bool stickMan : kKinds) {
        SCOPED_TRACE(stickMan ? "stick men" : "minions");
        MinionWorld w;
        const struct {
            std::string_view tag;
            int count;
        } wave[] = {{"RedEnemy", 4}, {"PurpleEnemy", 3}, {"GreenEnemy", 3}, {"PinkEnemy", 2}};
        for (const auto& colour : wave)
            for (int i = 0; i < colour.count; ++i) w.Minion(TemplateOf(colour.tag, stickMan));
        // This frame runs with the level still open, so the minions are already walking when the
        // sweep comes.
        w.backend.Step();
        w.level.isOver = true;
        w.backend.Step();
        EXPECT_EQ(100 + 250, w.game.money);
        EXPECT_EQ(50 - 12, w.level.totalMinion) << "pink minions are counted too";
        EXPECT_EQ(4, w.Count("RedDead(Clone)"));
        EXPECT_EQ(3, w.Count("PurpleDead(Clone)"));
        EXPECT_EQ(3, w.Count("GreenDead(Clone)"));
        // Ten paid deaths leave one effect and one mark each.
        EXPECT_EQ(20, w.Remains());
        for (std::string_view tag : kMinionTags) EXPECT_EQ(0, w.Count(TemplateOf(tag, stickMan) + "(Clone)"));
    }
}

TEST(Minion, AMinionReleasedAfterTheLevelIsOverDiesInItsFirstFrame) {
    MinionWorld w;
    // Set before the minion exists, so a single frame has to both start it and sweep it.
    w.level.isOver = true;
    w.Minion("GreenEnemy");
    w.backend.Step();
    EXPECT_EQ(0, w.Count("GreenEnemy(Clone)"));
    EXPECT_EQ(125, w.game.money);
    EXPECT_EQ(49, w.level.totalMinion);
}

TEST(Minion, SeveralRemovalsInOneFrameCountOnce) {
    for (bool stickMan : kKinds) {
        SCOPED_TRACE(stickMan ? "stick man" : "minion");
        MinionWorld w;
        GameObject& minion = w.Walking("RedEnemy", stickMan);
        w.level.isOver = true;
        // Two balls, the queen and then the sweep each try to remove the same minion, and the
        // count may drop only from 50 to 49.
        Enter(minion, w.Volume("Ball"));
        Enter(minion, w.Volume("Queen"));
        Enter(minion, w.Volume("Ball"));
        w.backend.Step();  // and the level-over sweep
        EXPECT_EQ(49, w.level.totalMinion);
        EXPECT_EQ(0, w.Count(TemplateOf("RedEnemy", stickMan) + "(Clone)"));
    }
}

// Two turrets' projectiles, or a projectile and the queen or the level's end, can reach one minion in the same frame
// before it is gone: it pays once, for the removal that counts it, and leaves one death effect and one mark.
TEST(Minion, SeveralRemovalsInOneFramePayOnce) {
    const struct {
        const char* what;
        std::vector<const char*> touches;  // in the order they reach the minion
        bool levelOver;                    // the level-over sweep comes after, in the minion's frame
        // Money expected on top of the starting 100. A value of 0 also means that no effect and no
        // mark are expected.
        int paid;
    } cases[] = {
        {"two projectiles", {"Ball", "Ball"}, false, 15},
        {"three projectiles", {"Ball", "Ball", "Ball"}, false, 15},
        {"a projectile and the level's end", {"Ball"}, true, 15},
        {"the queen, then a projectile", {"Queen", "Ball"}, false, 0},
        {"the queen and the level's end", {"Queen"}, true, 0},
        {"a projectile of another colour, then its own", {"Ball3", "Ball"}, false, 15},
    };
    // The first touch that removes the minion settles the pay. After the queen a matching ball
    // earns nothing, but after a ball of another colour it still earns 15, since that one only
    // taps and removes nothing.
    for (bool stickMan : kKinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (stickMan ? ", stick man" : ""));
            MinionWorld w;
            GameObject& minion = w.Walking("RedEnemy", stickMan);
            std::vector<Ref<GameObject>> balls;
            for (const char* tag : c.touches) {
                Collider& touch = w.Volume(tag);
                // Only balls of the minion's own colour are kept for the check at the end. They
                // must be used up even when they arrive after the minion has been counted; a ball
                // of another colour is not.
                if (std::string_view(tag) == "Ball") balls.emplace_back(touch.gameObject());
                Enter(minion, touch);
            }
            // Set after the touches, so the sweep in the next frame finds a minion that has
            // already been counted and must not pay 25 on top.
            w.level.isOver = c.levelOver;
            w.backend.Step();
            EXPECT_EQ(100 + c.paid, w.game.money);
            EXPECT_EQ(49, w.level.totalMinion);
            EXPECT_EQ(c.paid ? 2 : 0, w.Remains()) << "one death effect and one mark for a paid death";
            for (const Ref<GameObject>& ball : balls) EXPECT_FALSE(ball) << "every matching projectile is spent";
        }
}

// Unlike the queen or a matching ball, a destroyer leaves the count at 50 and the money at 100,
// and there are no remains.
TEST(Minion, ADestroyerRemovesWithoutCounting) {
    MinionWorld w;
    GameObject& minion = w.Walking("PurpleEnemy");
    Enter(minion, w.Volume("Destroyer"));
    w.backend.Step();
    EXPECT_EQ(0, w.Count("PurpleEnemy(Clone)"));
    EXPECT_EQ(50, w.level.totalMinion);
    EXPECT_EQ(100, w.game.money);
    EXPECT_EQ(0, w.Remains());
}

TEST(Minion, TheEndTriggerTurnsItTowardTheQueen) {
    for (bool killAll : {false, true}) {
        SCOPED_TRACE(killAll ? "kill-all mode" : "ordinary mode");
        // The frame time 0.125 is exact in binary, and at 30 units a second one frame moves the
        // minion 3.75 units.
        MinionWorld w(0.125f);
        w.game.killAll = killAll;
        GameObject& minion = w.Walking("RedEnemy");
        auto& enemy = *minion.GetComponent<Enemy>();
        Enter(minion, w.Volume("EndTrigger"));
        EXPECT_FALSE(enemy.onWay);
        EXPECT_TRUE(enemy.isOver);
        // The level's hitAll is raised by the end trigger in kill-all mode and stays off
        // otherwise.
        EXPECT_EQ(killAll, w.level.hitAll);

        const glm::vec3 queen = w.world.FindByName("NewQueen")->transform().position();
        const glm::vec3 before = minion.transform().position();
        const glm::quat facing = minion.transform().rotation();
        w.backend.Step();
        // The first check measures the length of the step, the second that all of it went toward
        // the queen: the distance to her shrinks by the same 3.75.
        EXPECT_NEAR(30 * 0.125f, glm::distance(before, minion.transform().position()), 1e-3f);
        EXPECT_NEAR(glm::distance(before, queen) - 30 * 0.125f, glm::distance(minion.transform().position(), queen),
                    1e-3f);
        EXPECT_EQ(facing, minion.transform().rotation()) << "the approach keeps the rotation the path last set";
        // Thirty seconds would carry it 900 units, far more than it needs. The exact comparison
        // holds only if the last step stops on the target instead of overshooting.
        w.backend.RunFor(30);
        EXPECT_EQ(queen, minion.transform().position()) << "never past the queen";
    }
}

TEST(Minion, ReachingTheQueenGrowsHerAndCounts) {
    for (bool stickMan : kKinds) {
        SCOPED_TRACE(stickMan ? "stick men" : "minions");
        MinionWorld w;
        GameObject& queen = *w.world.FindByName("NewQueen");
        for (int i = 0; i < 6; ++i) {
            // Pink and green take turns, to show that colour makes no difference to the queen's
            // growth. The step after each touch removes that minion before the next one comes.
            GameObject& minion = w.Walking(i % 2 ? "PinkEnemy" : "GreenEnemy", stickMan);
            Enter(minion, w.Volume("Queen"));
            w.backend.Step();
        }
        const glm::vec3 scale = queen.transform().localScale();
        // Six arrivals at 0.1 each take her scale from 1 to 1.6 on every axis, and the count from
        // 50 to 44, with nothing paid.
        EXPECT_NEAR(1.6f, scale.x, 1e-5f);
        EXPECT_NEAR(1.6f, scale.y, 1e-5f);
        EXPECT_NEAR(1.6f, scale.z, 1e-5f);
        EXPECT_EQ(44, w.level.totalMinion);
        EXPECT_EQ(100, w.game.money);
    }
}

TEST(Minion, AKillPaysNoFurtherThanTheLargestMoney) {
    for (bool stickMan : kKinds) {
        SCOPED_TRACE(TemplateOf("GreenEnemy", stickMan));
        MinionWorld w;
        GameObject& minion = w.Walking("GreenEnemy", stickMan);
        // The reward of 25 is more than the 10 left below the largest int, so a plain addition
        // would overflow; the money must stop at the limit.
        w.game.money = std::numeric_limits<int>::max() - 10;
        Enter(minion, w.Volume("Ball2"));
        EXPECT_EQ(std::numeric_limits<int>::max(), w.game.money);
    }
}

TEST(Minion, LoseMoneyChargesByColourAndRemovesEightSecondsLater) {
    // Green costs 25, purple 15, red 10 and pink nothing, and the money never drops below 0: green
    // takes 30 to 5, but 20 to 0.
    const struct {
        std::string_view tag;
        int money, left;
    } cases[] = {{"GreenEnemy", 20, 0},  {"GreenEnemy", 30, 5},   {"RedEnemy", 10, 0},   {"RedEnemy", 11, 1},
                 {"PurpleEnemy", 14, 0}, {"PurpleEnemy", 40, 25}, {"PinkEnemy", 40, 40}, {"PinkEnemy", 0, 0}};
    for (bool stickMan : kKinds)
        for (const auto& c : cases) {
            SCOPED_TRACE(TemplateOf(c.tag, stickMan) + " with " + std::to_string(c.money));
            MinionWorld w(0.1f);
            GameObject& minion = w.Walking(c.tag, stickMan);
            w.game.money = c.money;
            // The two kinds are separate components, each with its own LoseMoney, and have to
            // charge alike.
            if (stickMan)
                minion.GetComponent<StickMan>()->LoseMoney();
            else
                minion.GetComponent<Enemy>()->LoseMoney();
            EXPECT_EQ(c.left, w.game.money);
            Ref<GameObject> held(minion);
            // The two runs stand on either side of the eight seconds: still there after 7.9, gone
            // after 8.1. This removal does not lower the count.
            w.backend.RunFor(7.9f);
            EXPECT_TRUE(held && !held->destroyed());
            w.backend.RunFor(0.2f);
            EXPECT_FALSE(held);
            EXPECT_EQ(50, w.level.totalMinion);
        }
}

}  // namespace
