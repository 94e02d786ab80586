// Whole chains through the real trigger pairs: minions walk the path into the level's volumes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/waves/enemy.hpp"
#include "game/waves/queen.hpp"
#include "game/waves/spawner.hpp"
#include "platform/physics/collider.hpp"
#include "tests/game/waves/waves_world.hpp"

using namespace engine;

namespace {

constexpr float kEndZ = 150;  // where the end trigger crosses the path

class LevelWorld : public WavesWorld {
public:
    // The short frame keeps thin volumes from being stepped over: at 30 units a second a minion
    // moves 0.6 a frame, less than the end trigger's depth of 1.
    explicit LevelWorld(int levelNumber) : WavesWorld(levelNumber, 0.02f) {
        Path(300);
        Volume("EndTrigger", {0, 1, kEndZ}, {12, 6, 1});
    }

    // The queen in one object: walked to by name, entered by tag, with six slots.
    Queen& QueenAt(glm::vec3 position) {
        GameObject& body = NewQueen(position);
        body.tag = "Queen";
        auto& box = body.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {3, 3, 3};
        Queen& queen = body.AddComponent<Queen>();
        queen.defaultMat = std::make_shared<Material>("default", "lit", glm::vec4(0.5f));
        queen.redMat = std::make_shared<Material>("red", "lit", glm::vec4(1, 0, 0, 1));
        queen.purpleMat = std::make_shared<Material>("purple", "lit", glm::vec4(0.5f, 0, 1, 1));
        queen.greenMat = std::make_shared<Material>("green", "lit", glm::vec4(0, 1, 0, 1));
        for (int i = 0; i < Queen::kSlots; ++i) {
            GameObject& slot = world.CreateObject("Slot", &body.transform());
            // Subtracting 2.5 centres the six slots over the body, from -2.5 to 2.5.
            slot.transform().SetLocalPosition({static_cast<float>(i) - 2.5f, 4, 0});
            world.CreateObject("Marker", &slot.transform());
            queen.slots.push_back(slot);
            queen.slotsMaterial.push_back(std::make_shared<Material>("slot", "lit", glm::vec4(1)));
        }
        return queen;
    }
};

TEST(Triggers, AMinionTurnsAtTheEndTriggerAndWalksAtTheQueen) {
    for (bool killAll : {false, true}) {
        SCOPED_TRACE(killAll ? "kill-all mode" : "ordinary mode");
        LevelWorld w(4);
        w.game.killAll = killAll;
        const glm::vec3 queen{0, 0, 200};
        // This queen is a bare object without a collider, so the minion is not taken in and can be
        // checked standing at her position.
        w.NewQueen(queen);
        GameObject& minion = w.Minion("RedEnemy");
        const Enemy& enemy = *minion.GetComponent<Enemy>();
        w.backend.Step();
        while (enemy.onWay && w.world.clock().time < 10) w.backend.Step();
        ASSERT_TRUE(enemy.isOver);
        EXPECT_NEAR(kEndZ, minion.transform().position().z, 1.5f) << "turned where the trigger crosses the path";
        EXPECT_EQ(killAll, w.level.hitAll);

        const float before = glm::distance(minion.transform().position(), queen);
        w.backend.RunFor(0.5f);
        // Covering 15 units in half a second means a walking speed of 30 a second.
        EXPECT_NEAR(before - 15, glm::distance(minion.transform().position(), queen), 0.1f);
        w.backend.RunFor(3);
        // About 50 units separate the end trigger from the queen, less than 2 seconds of walking.
        // The exact match shows that the minion stops on her position and does not overshoot.
        EXPECT_EQ(queen, minion.transform().position());
    }
}

TEST(Triggers, AMatchingProjectileOnThePathKillsTheMinion) {
    LevelWorld w(4);
    w.level.totalMinion = 10;
    w.game.money = 0;
    Collider& ball = w.Volume("Ball", {0, 1, 60}, {6, 4, 1});
    // This one stands nearer the start, so the minion meets the wrong colour first and the
    // matching one at 60 afterwards.
    Collider& wrongBall = w.Volume("Ball3", {0, 1, 30}, {6, 4, 1});
    GameObject& minion = w.Minion("RedEnemy");
    // The handle turns false once the object is destroyed; the plain reference must not be used
    // after that.
    Ref<GameObject> held(minion);
    // Long enough to pass the volume at 30 but not the one at 60; the further second below takes
    // the minion through that too.
    w.backend.RunFor(1.5f);
    EXPECT_TRUE(held) << "a purple projectile lets a red minion walk on";
    EXPECT_EQ(1, w.MediumTaps());
    EXPECT_TRUE(wrongBall.gameObject().activeSelf());
    w.backend.RunFor(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(15, w.game.money);
    EXPECT_EQ(9, w.level.totalMinion);
    // Both hits give a tap, whether or not the colour matches.
    EXPECT_EQ(2, w.MediumTaps());
    // Count compares whole names, so the surviving Ball3 is not included.
    EXPECT_EQ(0, w.Count("Ball"));
    (void)ball;
}

TEST(Triggers, TheFirstLevelIsLostWhenSixRedMinionsReachTheQueen) {
    LevelWorld w(1);
    Queen& queen = w.QueenAt({0, 0, 200});
    auto& spawner = w.world.CreateObject("Spawner").AddComponent<Spawner>();
    for (std::string_view tag : kMinionTags) spawner.enemy1.push_back(w.world.resources().Load(tag));
    w.backend.Step();
    w.level.SkipTime();

    while (!w.level.isFail && w.world.clock().time < 30) w.backend.Step();
    ASSERT_TRUE(w.level.isFail);
    EXPECT_TRUE(queen.isFail);
    EXPECT_EQ(6, queen.whichSlot);
    EXPECT_EQ(6, w.Count("RedSphere(Clone)"));
    EXPECT_EQ(12 - 6, w.level.totalMinion);
    const glm::vec3 scale = queen.transform().localScale();
    // Each minion taken in adds 0.1 to the queen's scale: 1 + 6 × 0.1 is 1.6 here, and all twelve
    // make 2.2 at the end.
    EXPECT_NEAR(1.6f, scale.x, 1e-4f);

    // Six minions are still to come at half-second intervals, so 10 seconds let them all arrive.
    // She absorbs them and keeps growing, but gains no more spheres.
    w.backend.RunFor(10);
    EXPECT_EQ(0, w.Count("RedEnemy(Clone)")) << "the rest of the wave still walks into the queen";
    EXPECT_EQ(6, w.Count("RedSphere(Clone)"));
    EXPECT_EQ(0, w.level.totalMinion);
    EXPECT_NEAR(2.2f, queen.transform().localScale().x, 1e-4f);
}

}  // namespace
