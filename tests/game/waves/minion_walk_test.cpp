// The walk of a minion: what it draws on start, its walk cycle and its place on the path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/waves/enemy.hpp"
#include "game/waves/queen.hpp"
#include "game/waves/stick_man.hpp"
#include "platform/core/random.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "tests/game/waves/waves_world.hpp"

using namespace engine;

namespace {

constexpr bool kKinds[] = {false, true};  // ordinary minion, stick man

// A minion with a body whose blend shape 0 is its walk cycle, started on the path.
GameObject& Skinned(MinionWorld& w, std::string_view tag, bool stickMan) {
    // The renderer has to be added before the first step, because an ordinary minion looks for its
    // skin when it starts.
    GameObject& minion = w.Minion(TemplateOf(tag, stickMan));
    minion.AddComponent<SkinnedMeshRenderer>();
    w.backend.Step();
    return minion;
}

// Repeats the minion's random draws with a second generator on the same seed. The draws must come
// in the same order, first the offset and then the rate; swapped or extra draws would change the
// values.
TEST(Minion, StartDrawsTheOffsetThenTheWalkCycleRate) {
    for (bool stickMan : kKinds) {
        SCOPED_TRACE(stickMan ? "stick man" : "minion");
        MinionWorld w;
        GameObject* queen = w.world.FindByName("NewQueen");
        // The script is attached before the minion exists, since the minion stores the queen and
        // her script on its start.
        const Queen& script = queen->AddComponent<Queen>();
        // Seeded right before the minion is made, so that nothing set up earlier uses up a draw.
        w.world.random().Seed(2024);
        GameObject& minion = Skinned(w, "RedEnemy", stickMan);
        RandomGenerator replay(2024);
        const float positionX = replay.Range(-2.0f, 2.0f);
        if (stickMan) {
            const auto& man = *minion.GetComponent<StickMan>();
            EXPECT_EQ(positionX, man.positionX);
            EXPECT_FLOAT_EQ(30, man.speed);
            EXPECT_TRUE(man.onWay);
            EXPECT_EQ(queen, man.Queen.get());
            EXPECT_EQ(&script, man.queenScript.get());
        } else {
            const auto& enemy = *minion.GetComponent<Enemy>();
            EXPECT_EQ(positionX, enemy.positionX);
            // The rate is drawn as a whole number and then converted, so the replay must use the
            // integer range too.
            EXPECT_EQ(static_cast<float>(replay.Range(225, 275)), enemy.blendSpeed);
            EXPECT_FLOAT_EQ(30, enemy.speed);
            EXPECT_FLOAT_EQ(75, enemy.blendMax);
            EXPECT_TRUE(enemy.onWay);
            EXPECT_EQ(queen, enemy.Queen.get());
            EXPECT_EQ(&script, enemy.queenScript.get());
            EXPECT_EQ(minion.GetComponent<SkinnedMeshRenderer>(), enemy.skin.get());
        }
    }
}

// Starting at 0 with 25 a frame, the third frame reaches 75, turns and steps back at once, which
// leaves 50 a second time. The value 75 therefore never shows between frames. At 0 the turn takes
// effect only in the next frame, so 0 does show.
TEST(Minion, TheWalkCycleTurnsInTheFrameThatReachesABound) {
    MinionWorld w(0.125f);
    GameObject& minion = Skinned(w, "RedEnemy", false);
    auto& enemy = *minion.GetComponent<Enemy>();
    const auto& skin = *minion.GetComponent<SkinnedMeshRenderer>();
    // Set after the first frame, because the start would otherwise overwrite the rate with its
    // random draw.
    enemy.blendShape = 0;
    enemy.blendSpeed = 200;  // 25 a frame
    std::vector<float> weights, written;
    for (int frame = 0; frame < 7; ++frame) {
        w.backend.Step();
        weights.push_back(enemy.blendShape);
        written.push_back(skin.GetBlendShapeWeight(0));
    }
    // The frame that reaches 75 already falls back; the frame after the one at 0 rises again.
    EXPECT_EQ((std::vector<float>{25, 50, 50, 25, 0, 25, 50}), weights);
    EXPECT_EQ((std::vector<float>{0, 25, 50, 50, 25, 0, 25}), written) << "each frame writes the weight left before";
}

TEST(Minion, AStickManHasNoWalkCycle) {
    MinionWorld w;
    GameObject& man = Skinned(w, "RedEnemy", true);
    const auto& skin = *man.GetComponent<SkinnedMeshRenderer>();
    w.backend.RunFor(1);
    // No entry after a whole second means that nothing wrote a weight to this skin.
    EXPECT_TRUE(skin.blendShapeWeights.empty());
}

TEST(Minion, EachKeepsItsSidewaysOffsetForTheWholeWalk) {
    MinionWorld w(0.05f);
    const PathSample start = w.world.FindWithTag("sc")->GetComponent<SplinePathComponent>()->path.Evaluate(0);
    // The later checks compare the offset with x directly, which holds only while the path's right
    // axis is +x.
    ASSERT_NEAR(1.0f, start.right.x, 1e-5f);  // the test path runs along +z
    std::vector<GameObject*> minions;
    // The two remainders mix the kinds: every tag comes up three times, and every third minion is
    // a stick man.
    for (int i = 0; i < 12; ++i) minions.push_back(&w.Minion(TemplateOf(kMinionTags[i % 4], i % 3 == 0)));
    w.backend.Step();
    auto offset = [](const GameObject& m) {
        if (const auto* enemy = m.GetComponent<Enemy>()) return enemy->positionX;
        return m.GetComponent<StickMan>()->positionX;
    };
    // The extremes start at the opposite ends of the allowed range, so the first offset within it
    // replaces both.
    float lowest = 2, highest = -2;
    for (const GameObject* m : minions) {
        lowest = std::min(lowest, offset(*m));
        highest = std::max(highest, offset(*m));
    }
    EXPECT_GE(lowest, -2.0f);
    EXPECT_LE(highest, 2.0f);
    EXPECT_GT(highest - lowest, 0.5f) << "every minion draws its own offset";

    for (int frame = 0; frame < 100; ++frame) {
        for (const GameObject* m : minions) {
            const glm::vec3 at = m->transform().position();
            ASSERT_NEAR(offset(*m), at.x, 1e-4f);
            ASSERT_NEAR(1.0f, at.y, 1e-4f);
            // One step has already run when frame 0 is checked, hence the plus one. At 0.05 s a
            // frame each minion advances 1.5 units, so z is 1.5 at first and 150 in the last
            // round.
            ASSERT_NEAR(30 * 0.05f * static_cast<float>(frame + 1), at.z, 1e-2f);
        }
        w.backend.Step();
    }
}

TEST(Minion, ItLeansBetweenOneAndAHalfAndSevenAndAHalfDegrees) {
    MinionWorld w(0.02f);
    GameObject& minion = w.Walking("PurpleEnemy");
    // The starting values lie beyond the expected lean on either side, so the readings replace
    // them.
    float least = 90, most = 0;
    for (int frame = 0; frame < 40; ++frame) {
        w.backend.Step();
        const glm::vec3 up = minion.transform().up();
        // Rounding can push the y of a unit vector slightly above 1, where acos gives no number,
        // so it is clamped first.
        const float lean = glm::degrees(std::acos(glm::clamp(up.y, -1.0f, 1.0f)));
        least = std::min(least, lean);
        most = std::max(most, lean);
    }
    EXPECT_NEAR(1.5f, least, 0.3f);
    EXPECT_NEAR(7.5f, most, 0.3f);
}

// This world has no path, unlike the other tests here. The minion then stays at y -50, and even
// the level-over sweep neither removes nor counts it.
TEST(Minion, WithoutAPathItStaysWhereItWasClonedAndOutlivesTheLevel) {
    WavesWorld w(4);
    w.level.totalMinion = 5;
    GameObject& minion = w.Minion("RedEnemy");
    w.backend.Step();
    w.level.isOver = true;
    w.backend.RunFor(1);
    EXPECT_FALSE(minion.destroyed());
    EXPECT_EQ(glm::vec3(0, -50, 0), minion.transform().position());
    EXPECT_EQ(5, w.level.totalMinion);
}

}  // namespace
