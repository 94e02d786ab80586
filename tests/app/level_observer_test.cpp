/*
 * Builds small scenes by hand and checks how LevelObserver tallies minions and the boss as they
 * come and go. The observer is not told of events: it compares what it finds after a step with
 * what it saw before. A departure is therefore judged by the death effect that appeared with it
 * and by whether the Enemy had met its end trigger. For that to work an object must be observed in
 * one frame before it is destroyed in a later one, which is why tests call Frame between the two.
 */
#include "app/level_observer.hpp"

#include <gtest/gtest.h>

#include "game/waves/boss.hpp"
#include "game/waves/enemy.hpp"
#include "platform/core/world.hpp"

namespace app {
namespace {

using engine::GameObject;

// Minions as the spawner leaves them in the scene, kept inactive so that only the observer looks at them.
class Observer : public testing::Test {
protected:
    // The tag carries the colour and marks the object as a minion. `metEndTrigger` sets isOver,
    // which later separates a minion that reached the queen from one that was merely removed.
    GameObject& Minion(const char* tag, bool metEndTrigger = false) {
        GameObject& minion = world.CreateObject(std::string(tag) + "(Clone)");
        minion.tag = tag;
        minion.AddComponent<Enemy>().isOver = metEndTrigger;
        minion.SetActive(false);
        return minion;
    }
    // The world steps first, so the observer looks at the scene as that step left it, with the
    // objects made and destroyed by the test taken into account.
    void Frame() {
        world.Frame(1.0f / 60);
        observer.Observe(world);
    }

    engine::World world;
    LevelObserver observer;
};

TEST_F(Observer, CountsEachReleasedMinionOncePerColour) {
    Minion("RedEnemy");
    Minion("GreenEnemy");
    Frame();
    Minion("RedEnemy");
    Frame();
    // A further frame with nothing new: minions already seen must not be counted a second time.
    Frame();
    // The slots go by colour: red is 0, purple 1 and green 2. Two red minions and one green one
    // give {2, 0, 1, 0}.
    EXPECT_EQ(observer.counts().released, (std::array<int, 4>{2, 0, 1, 0}));
    EXPECT_EQ(observer.minionsPresent(), 3);
}

TEST_F(Observer, OnlyRootObjectsWithAMinionTagAreMinions) {
    GameObject& minion = Minion("PurpleEnemy");
    // Each decoy meets half of the condition: the badge has a minion's tag but is a child, and the
    // tower is a root object with another tag.
    world.CreateObject("Badge", &minion.transform()).tag = "PurpleEnemy";
    world.CreateObject("Tower").tag = "PurpleTower";
    Frame();
    EXPECT_EQ(observer.counts().released[1], 1);
    EXPECT_EQ(observer.minionsPresent(), 1);
}

TEST_F(Observer, TellsHowEachMinionLeft) {
    GameObject& killed = Minion("RedEnemy");
    GameObject& atQueen = Minion("RedEnemy", true);
    GameObject& destroyed = Minion("PurpleEnemy");
    GameObject& killedAfterTheTrigger = Minion("GreenEnemy", true);
    Frame();

    // All four leave in the same frame along with one red and one green effect. The red effect
    // accounts for one red minion, so the other falls back on isOver and counts as having reached
    // the queen. The purple one has neither sign and is removedOtherwise. The green one has both,
    // and the effect outweighs the trigger, which brings killed to 2.
    world.Destroy(killed);
    world.CreateObject("RedDead(Clone)");
    world.Destroy(atQueen);
    world.Destroy(destroyed);
    world.Destroy(killedAfterTheTrigger);
    world.CreateObject("GreenDead(Clone)");
    Frame();

    EXPECT_EQ(observer.counts().killed, 2);
    EXPECT_EQ(observer.counts().reachedQueen, 1);
    EXPECT_EQ(observer.counts().removedOtherwise, 1);
    EXPECT_EQ(observer.minionsPresent(), 0);
}

TEST_F(Observer, ADeathEffectIsMatchedByColourAndOnlyOnce) {
    GameObject& red = Minion("RedEnemy", true);
    Frame();
    world.CreateObject("PurpleDead(Clone)");
    world.Destroy(red);
    Frame();
    EXPECT_EQ(observer.counts().killed, 0) << "a purple effect says nothing of a red minion";
    EXPECT_EQ(observer.counts().reachedQueen, 1);

    // The purple effect is still in the scene, but it is no longer new, so it cannot explain a
    // purple minion that leaves now.
    GameObject& second = Minion("PurpleEnemy");
    Frame();
    world.Destroy(second);
    Frame();
    EXPECT_EQ(observer.counts().killed, 0) << "the old effect was matched when it appeared";
    EXPECT_EQ(observer.counts().removedOtherwise, 1);
}

// The observer looks only past what it saw last; that mark may leave the scene in the meantime.
TEST_F(Observer, FindsNewMinionsWhenWhatItSawLastIsGone) {
    world.CreateObject("Tower");
    GameObject& first = Minion("RedEnemy");
    GameObject& spark = world.CreateObject("Spark");
    Frame();
    // The spark was the newest object at the last look. With it gone, the green minion must still
    // be found and the first red one not counted again.
    world.Destroy(spark);
    GameObject& second = Minion("GreenEnemy");
    Frame();
    EXPECT_EQ(observer.counts().released, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(observer.minionsPresent(), 2);

    GameObject& newest = world.CreateObject("Spark");
    Frame();
    // Now both known minions and the newest object vanish together, leaving the tower as the one
    // object seen before. The new red minion raises red from 1 to 2.
    world.Destroy(first);
    world.Destroy(second);
    world.Destroy(newest);
    Minion("RedEnemy");
    Frame();
    EXPECT_EQ(observer.counts().released, (std::array<int, 4>{2, 0, 1, 0}));
    EXPECT_EQ(observer.counts().removedOtherwise, 2);
    EXPECT_EQ(observer.minionsPresent(), 1);
}

TEST_F(Observer, NoticesTheBoss) {
    Frame();
    EXPECT_FALSE(observer.counts().bossReleased);
    world.CreateObject("Boss(Clone)");
    Frame();
    EXPECT_TRUE(observer.counts().bossReleased);
}

TEST_F(Observer, TellsHowTheBossLeft) {
    for (bool atQueen : {false, true}) {
        SCOPED_TRACE(atQueen ? "at the queen" : "shot dead");
        // A fresh world and observer for each ending, so that the first outcome cannot carry over
        // into the second.
        engine::World bossWorld;
        LevelObserver watcher;
        GameObject& boss = bossWorld.CreateObject("Boss(Clone)");
        auto& component = boss.AddComponent<Boss>();
        component.health = 3;
        component.enabled = false;  // looked at, never run
        bossWorld.Frame(1.0f / 60);
        watcher.Observe(bossWorld);
        EXPECT_EQ(watcher.counts().bossHealth, 3);
        EXPECT_STREQ(watcher.counts().bossOutcome, "none");

        // The queen's death effect appearing as the boss leaves is the sign that it got through;
        // without it the boss counts as killed.
        if (atQueen) bossWorld.CreateObject("QueenDead(Clone)");
        bossWorld.Destroy(boss);
        bossWorld.Frame(1.0f / 60);
        watcher.Observe(bossWorld);
        EXPECT_STREQ(watcher.counts().bossOutcome, atQueen ? "reachedQueen" : "killed");
        // The last health seen was 3 in both endings. A killed boss is reported at 0 all the same,
        // while one that reached the queen keeps its 3.
        EXPECT_EQ(watcher.counts().bossHealth, atQueen ? 3 : 0);
    }
}

}  // namespace
}  // namespace app
