// The raze footer that pulses while raze mode is on, and a turret's own raze.
#include <gtest/gtest.h>

#include "game/turrets/turret_colours.hpp"
#include "tests/game/turrets/turret_world.hpp"

using namespace engine;

namespace {

// WithTurret hands the lambda whichever turret component the object carries, so one helper serves
// all four colours. The result is dereferenced unchecked: the object must carry one of those
// components and its razeFooter must be set.
GameObject& FooterOf(const GameObject& turret) {
    GameObject* footer = nullptr;
    WithTurret(turret, [&footer](auto& t) { footer = t.razeFooter.get(); });
    return *footer;
}

TEST(TurretRaze, TheFooterPulsesWhileRazeModeIsOn) {
    // Peak scale by colour index: red 3, purple 5, green 5, pink 3.
    const float pulse[] = {3, 5, 5, 3};
    for (std::size_t colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(kTurretColours[colour].colour->minionTag);
        TurretWorld w;
        GameObject& footer = FooterOf(w.Tower(colour, kOutside));
        // The frame with raze mode off is needed before it is switched on. Purple, green and pink
        // would otherwise keep their footer hidden, as the next test shows.
        w.Step();
        EXPECT_FALSE(footer.activeSelf());

        w.build.RazeMode = true;
        w.Step();
        EXPECT_TRUE(footer.activeSelf());
        // Half a second is 32 frames of 1/64 s and ends on the peak. The next 32 frames bring the
        // scale back to 1, so a full pulse lasts one second.
        w.Step(Frames(0.5f));
        EXPECT_EQ(footer.transform().localScale(), glm::vec3(pulse[colour]));
        w.Step(Frames(0.5f));
        EXPECT_EQ(footer.transform().localScale(), glm::vec3(1));
        w.Step(Frames(0.5f));
        EXPECT_EQ(footer.transform().localScale(), glm::vec3(pulse[colour]));

        w.build.RazeMode = false;
        w.Step();
        EXPECT_FALSE(footer.activeSelf());
    }
}

// Only the red turret's latch starts set: the others show their footer after raze mode has been off for a frame.
TEST(TurretRaze, BuiltInRazeModeOnlyRedShowsItsFooterAtOnce) {
    for (std::size_t colour = 0; colour < 4; ++colour) {
        SCOPED_TRACE(kTurretColours[colour].colour->minionTag);
        TurretWorld w;
        w.build.RazeMode = true;
        GameObject& footer = FooterOf(w.Tower(colour, kOutside));
        // Raze mode was on before the turret's first frame, and three frames still bring up only
        // colour 0. The single frame with it off, further down, is what lets the other colours
        // react.
        w.Step(3);
        EXPECT_EQ(footer.activeSelf(), colour == 0);
        w.build.RazeMode = false;
        w.Step();
        w.build.RazeMode = true;
        w.Step();
        EXPECT_TRUE(footer.activeSelf());
    }
}

TEST(TurretRaze, RazeLeavesTheWreckAndFreesTheSlotAQuarterSecondLater) {
    for (std::size_t colour = 0; colour < 4; ++colour) {
        const TurretColour& row = kTurretColours[colour];
        SCOPED_TRACE(row.colour->minionTag);
        TurretWorld w;
        w.game.money = 70;
        GameObject& other = w.Tower(0, {10, 0, 0});
        GameObject& turret = w.Tower(colour, {0, 0, 20});
        GameObject& selection = w.world.CreateObject("Selection");
        GameObject& spot = w.world.CreateObject("Spot");
        spot.SetActive(false);
        // The three lists run in parallel by slot. The turret to be razed fills slot 1 with its
        // selection and spot, while slot 0 holds a neighbour that must survive.
        w.build.turrets = {other, turret};
        w.build.rayTarget = {nullptr, selection};
        w.build.area = {nullptr, spot};
        w.Step();
        // A Ref tests false once its object is destroyed, so these can still be asked after the
        // raze, when the plain references may no longer be used.
        const Ref<GameObject> turretAlive(turret), selectionAlive(selection), otherAlive(other);

        WithTurret(turret, [](auto& t) { t.Raze(); });
        // Frames(0.25f) is 16, so this runs 15 frames and the turret must still stand. The single
        // step below is the sixteenth, which swaps it for the wreck.
        w.Step(Frames(0.25f) - 1);
        EXPECT_EQ(w.Count(std::string(row.colour->wreck) + "(Clone)"), 0);
        EXPECT_TRUE(turretAlive);
        w.Step();
        GameObject* wreck = w.world.FindByName(std::string(row.colour->wreck) + "(Clone)");
        ASSERT_NE(wreck, nullptr);
        // The wreck appears two units above the turret's own position of (0, 0, 20).
        EXPECT_EQ(wreck->transform().position(), glm::vec3(0, 2, 20));
        EXPECT_FALSE(turretAlive);
        EXPECT_FALSE(selectionAlive);
        EXPECT_TRUE(spot.activeSelf());
        EXPECT_EQ(w.build.selectedTurret, 1);
        EXPECT_TRUE(otherAlive);
        EXPECT_EQ(w.game.money, 70) << "nothing is paid back";
    }
}

TEST(TurretRaze, ATurretInNoSlotGoesAndLeavesTheSlotsAlone) {
    TurretWorld w;
    GameObject& other = w.Tower(0, {10, 0, 0});
    GameObject& stray = w.Tower(1, {0, 0, 20});
    GameObject& spot = w.world.CreateObject("Spot");
    spot.SetActive(false);
    w.build.turrets = {other};
    w.build.area = {spot};
    w.build.rayTarget = {nullptr};
    // Slot 0 is selected on purpose: a raze that fell back on the selection instead of looking for
    // its own slot would destroy the neighbour or show the spot, and the last two checks would
    // fail.
    w.build.selectedTurret = 0;
    w.Step();
    const Ref<GameObject> strayAlive(stray), otherAlive(other);
    stray.GetComponent<PurpleTower>()->Raze();
    w.Step(Frames(0.25f));
    EXPECT_FALSE(strayAlive);
    EXPECT_TRUE(otherAlive);
    EXPECT_FALSE(spot.activeSelf());
}

}  // namespace
