/*
 * Checks how the queen collects minions: one whose colour still has quota puts a sphere in her
 * next slot and recolours it, and she fails the level once her six slots are used up. QueenWorld
 * builds her by hand and runs one frame, in which she sets her quotas and slot colours. After that
 * each arrival goes through her trigger handler, which fills the slot, and the frame that follows
 * is when she decides whether the level is lost.
 */
#include "game/waves/queen.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"
#include "tests/game/waves/waves_world.hpp"

using namespace engine;

namespace {

const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1};
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kPurple{0.5f, 0, 1, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

// A queen with six slots in a row, each with a marker child a little above it.
class QueenWorld : public WavesWorld {
public:
    explicit QueenWorld(int levelNumber) : WavesWorld(levelNumber, 0.1f) {
        GameObject& body = world.CreateObject("Queen");
        body.transform().SetPosition({0, 0, 50});
        queen = &body.AddComponent<Queen>();
        for (int i = 0; i < Queen::kSlots; ++i) {
            GameObject& slot = world.CreateObject("Slot" + std::to_string(i), &body.transform());
            slot.transform().SetLocalPosition({static_cast<float>(i), 2, 0});
            // Each slot is turned 30 degrees further than the one before, so the slots do not
            // share one rotation.
            slot.transform().SetLocalRotation(Euler(0, 30.0f * static_cast<float>(i), 0));
            // The marker is added first and so is child 0 of its slot; a sphere that arrives later
            // becomes child 1.
            GameObject& marker = world.CreateObject("Marker", &slot.transform());
            marker.transform().SetLocalPosition({0, 0.5f, 0.25f});
            queen->slots.push_back(slot);
            // Each slot has a material of its own, since a shared one would recolour all six
            // together. It starts white, so finding it grey later proves that the queen set it.
            queen->slotsMaterial.push_back(std::make_shared<Material>("slot", "lit", glm::vec4(1)));
        }
        queen->defaultMat = std::make_shared<Material>("default", "lit", kGrey);
        queen->redMat = std::make_shared<Material>("red", "lit", kRed);
        queen->purpleMat = std::make_shared<Material>("purple", "lit", kPurple);
        queen->greenMat = std::make_shared<Material>("green", "lit", kGreen);
        // Slots and materials have to be in place before this frame, in which the queen sets
        // herself up from them.
        backend.Step();
    }

    // A minion of this colour enters the queen's volume.
    void Arrive(std::string_view tag) {
        // The step lets the queen judge the arrival. It also takes 0.1 seconds, which counts
        // toward any colour fade under way.
        queen->OnTriggerEnter(Volume(tag));
        backend.Step();
    }
    int Spheres() const {
        return Count("RedSphere(Clone)") + Count("PurpleSphere(Clone)") + Count("GreenSphere(Clone)");
    }

    Queen* queen = nullptr;
};

TEST(Queen, QuotasFollowTheLevelNumber) {
    // The three quotas add up to the six slots at each level: 6, then 3 + 3, then 2 + 2 + 2 from
    // level 4 on.
    const struct {
        int level, red, purple, green;
    } cases[] = {{1, 6, 0, 0}, {2, 3, 3, 0}, {3, 3, 3, 0}, {4, 2, 2, 2}, {6, 2, 2, 2}, {9, 2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        QueenWorld w(c.level);
        EXPECT_EQ(c.red, w.queen->redCount);
        EXPECT_EQ(c.purple, w.queen->purpleCount);
        EXPECT_EQ(c.green, w.queen->greenCount);
        // Level 1 starts with purple and green at 0, and a quota that is empty from the start must
        // not lose the level.
        EXPECT_FALSE(w.level.isFail);
    }
}

TEST(Queen, SlotsStartInTheDefaultColour) {
    QueenWorld w(4);
    for (const auto& material : w.queen->slotsMaterial) EXPECT_EQ(kGrey, material->color);
}

TEST(Queen, AMinionPutsASphereInTheNextSlotAndTurnsItsColour) {
    QueenWorld w(4);
    w.Arrive("PurpleEnemy");
    EXPECT_EQ(1, w.queen->whichSlot);
    // Level 4 allows two purple, so one is left.
    EXPECT_EQ(1, w.queen->purpleCount);

    const Transform& slot = w.queen->slots[0]->transform();
    // The marker and the new sphere.
    ASSERT_EQ(2, slot.childCount());
    const Transform& sphere = slot.GetChild(1);
    EXPECT_EQ("PurpleSphere(Clone)", sphere.gameObject().name);
    EXPECT_NEAR(0, glm::distance(slot.GetChild(0).position(), sphere.position()), 1e-5f);
    EXPECT_NEAR(1.0f, std::abs(glm::dot(slot.rotation(), sphere.rotation())), 1e-5f);

    // The slot's colour moves from grey toward purple over 2 seconds.
    const glm::vec4& colour = w.queen->slotsMaterial[0]->color;
    // With the step inside Arrive, 1.1 of the 2 seconds have passed here, so the colour lies
    // between the two ends. From grey to purple, blue rises from 0.5 to 1, green falls to 0 and
    // red stays at 0.5.
    w.backend.RunFor(1);
    EXPECT_NE(kGrey, colour);
    EXPECT_NE(kPurple, colour);
    EXPECT_GT(colour.b, kGrey.b);
    w.backend.RunFor(1.1f);
    // After 2.2 seconds the fade is over and has ended exactly on purple. The neighbouring slot
    // has kept its grey.
    EXPECT_EQ(kPurple, colour);
    EXPECT_EQ(kGrey, w.queen->slotsMaterial[1]->color);

    w.Arrive("RedEnemy");
    ASSERT_EQ(2, w.queen->slots[1]->transform().childCount());
    EXPECT_EQ("RedSphere(Clone)", w.queen->slots[1]->transform().GetChild(1).gameObject().name);
}

TEST(Queen, TheSphereStaysWithItsSlot) {
    QueenWorld w(1);
    w.Arrive("RedEnemy");
    Transform& slot = w.queen->slots[0]->transform();
    // Moving the slot must carry the sphere along, which works because the sphere is its child and
    // not a free object placed at the marker.
    slot.SetPosition(slot.position() + glm::vec3(0, 10, 0));
    EXPECT_NEAR(0, glm::distance(slot.GetChild(0).position(), slot.GetChild(1).position()), 1e-5f);
}

struct Arrival {
    std::string_view tag;
    // Whether this arrival should add a sphere; false when its colour has no quota left or never
    // had one.
    bool fills;
};

void Play(QueenWorld& w, std::initializer_list<Arrival> arrivals) {
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE(std::string(a.tag) + " after " + std::to_string(w.queen->whichSlot) + " slots");
        const int before = w.Spheres();
        // Checked before each arrival, so only the last one in a list may lose the level.
        EXPECT_FALSE(w.level.isFail);
        w.Arrive(a.tag);
        EXPECT_EQ(before + (a.fills ? 1 : 0), w.Spheres());
    }
}

TEST(Queen, LevelOneFailsAtTheQueensFrameAfterTheSixthRed) {
    QueenWorld w(1);
    Play(w, {{"RedEnemy", true},
             {"PurpleEnemy", false},
             {"RedEnemy", true},
             {"GreenEnemy", false},
             {"RedEnemy", true},
             {"RedEnemy", true},
             {"PinkEnemy", false},
             {"RedEnemy", true}});
    EXPECT_FALSE(w.level.isFail);
    // The sixth red goes to the handler without Arrive and its step, to look at the moment between
    // filling the slot and judging: all six slots are used, yet the level is still open.
    w.queen->OnTriggerEnter(w.Volume("RedEnemy"));
    EXPECT_EQ(6, w.queen->whichSlot);
    EXPECT_FALSE(w.level.isFail) << "the queen judges in her own frame step";
    w.backend.Step();
    EXPECT_TRUE(w.level.isFail);
    EXPECT_TRUE(w.queen->isFail);
    EXPECT_EQ(w.level.failCause, FailCause::QueenOverrun);
    EXPECT_EQ(1, w.Vibrations(75)) << "the lost level's error vibration";
}

TEST(Queen, LevelTwoIgnoresTheFourthRedAndFailsAfterTheThirdPurple) {
    QueenWorld w(2);
    // The quotas are three red and three purple. The fourth red and the green find no quota and
    // add nothing, and the third purple fills the sixth slot.
    Play(w, {{"RedEnemy", true},
             {"RedEnemy", true},
             {"PurpleEnemy", true},
             {"RedEnemy", true},
             {"RedEnemy", false},
             {"PurpleEnemy", true},
             {"GreenEnemy", false},
             {"PurpleEnemy", true}});
    EXPECT_TRUE(w.level.isFail);
}

TEST(Queen, LevelFourTakesTwoOfEachColour) {
    QueenWorld w(4);
    // The third green and the third red are turned away although slots are still free, because
    // quotas are kept per colour.
    Play(w, {{"GreenEnemy", true},
             {"RedEnemy", true},
             {"GreenEnemy", true},
             {"GreenEnemy", false},
             {"PurpleEnemy", true},
             {"RedEnemy", true},
             {"RedEnemy", false},
             {"PurpleEnemy", true}});
    EXPECT_TRUE(w.level.isFail);
    EXPECT_EQ(6, w.queen->whichSlot);
}

TEST(Queen, LevelSixNeverFailsWithoutGreenMinions) {
    QueenWorld w(6);
    // Two red and two purple fill four slots. The two green places stay open, so she cannot fail
    // however long the level runs.
    Play(w, {{"RedEnemy", true},
             {"PurpleEnemy", true},
             {"RedEnemy", true},
             {"PurpleEnemy", true},
             {"RedEnemy", false},
             {"PurpleEnemy", false}});
    w.backend.RunFor(3);
    EXPECT_FALSE(w.level.isFail);
    EXPECT_EQ(4, w.queen->whichSlot);
}

TEST(Queen, AfterFailingSheFillsNothingAndFailsOnce) {
    QueenWorld w(1);
    for (int i = 0; i < 6; ++i) w.Arrive("RedEnemy");
    ASSERT_TRUE(w.queen->isFail);
    w.queen->redCount = 1;  // nothing refills a quota; this only shows that a failed queen ignores minions
    w.Arrive("RedEnemy");
    w.backend.RunFor(1);
    EXPECT_EQ(6, w.Spheres());
    // The quota of 1 is not spent, so the minion was ignored altogether and not just left without
    // a sphere.
    EXPECT_EQ(1, w.queen->redCount);
    EXPECT_EQ(1, w.Vibrations(75));
}

TEST(Queen, AQuotaUsedUpByAnotherWinDoesNotFailAWonLevel) {
    QueenWorld w(1);
    // Over without isFail counts as won. The queen still marks herself as failed, but the level
    // keeps its win and gives no error vibration.
    w.level.isOver = true;  // already won
    for (int i = 0; i < 6; ++i) w.Arrive("RedEnemy");
    EXPECT_TRUE(w.queen->isFail);
    EXPECT_FALSE(w.level.isFail);
    EXPECT_EQ(0, w.Vibrations(75));
}

}  // namespace
