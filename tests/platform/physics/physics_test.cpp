#include "platform/physics/physics.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Every behaviour below holds alike for triggers that move and for static ones, which are paired apart.
class PairingTest : public PhysicsTest, public testing::WithParamInterface<bool> {
protected:
    PairingTest() { staticTriggers = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Physics, PairingTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "StaticTriggers" : "MovingTriggers";
});

TEST_P(PairingTest, EnterOnTheFirstFrameStayAfterExitWhenApart) {
    Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {5, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), IsEmpty());

    walker.transform().SetPosition({1.2f, 0, 0});
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)"));

    walker.transform().SetPosition({1.6f, 0, 0});
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)", "walker.Exit(zone)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

TEST_P(PairingTest, EachSideHearsTheOtherCollider) {
    TriggerProbe& zone = Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0.5f, 0, 0}, 0.5f);
    world.Frame(kFrame);
    EXPECT_THAT(zone.heard, ElementsAre(walker.GetComponent<Collider>()));
    EXPECT_THAT(walker.heard, ElementsAre(zone.GetComponent<Collider>()));
}

TEST_P(PairingTest, ATriggerAroundAColliderOnItsFirstFrameReportsEnter) {
    Probed("walker", {0, 0, 0}, 0.5f);
    Probed("zone", {0, 0, 0}, 3, true);
    EXPECT_THAT(StepAndTake(), ElementsAre("walker.Enter(zone)", "zone.Enter(walker)"));
}

// Runs an action once, in its first Update.
struct OnceInUpdate : Component {
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

TEST_P(PairingTest, ATriggerMadeDuringAFrameReportsEnterInTheNext) {
    Probed("walker", {0, 0, 0}, 0.5f);
    world.CreateObject("spawner").AddComponent<OnceInUpdate>().action = [&] { Probed("zone", {0, 0, 0}, 3, true); };
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_THAT(StepAndTake(), ElementsAre("walker.Enter(zone)", "zone.Enter(walker)"));
}

TEST_P(PairingTest, SolidCollidersDoNotReportEachOther) {
    Probed("a", {0, 0, 0}, 1);
    Probed("b", {0.5f, 0, 0}, 1);
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

TEST_P(PairingTest, TwoTriggersReportEachOther) {
    Probed("a", {0, 0, 0}, 1, true);
    Probed("b", {0.5f, 0, 0}, 1, true);
    EXPECT_THAT(StepAndTake(), ElementsAre("a.Enter(b)", "b.Enter(a)"));
}

TEST_P(PairingTest, CollidersOfOneObjectDoNotReportEachOther) {
    TriggerProbe& probe = Probed("turret", {0, 0, 0}, 3, true);
    probe.gameObject().AddComponent<BoxCollider>();
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

TEST_P(PairingTest, EveryActiveEnabledComponentHearsItButNotADisabledOne) {
    Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    walker.gameObject().AddComponent<TriggerProbe>(calls).enabled = false;
    walker.gameObject().AddComponent<TriggerProbe>(calls);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)", "walker.Enter(zone)"));
}

TEST_P(PairingTest, AChildColliderFollowsItsParent) {
    Probed("zone", {10, 0, 0}, 1, true);
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetLocalScale(glm::vec3(2));
    GameObject& child = Ball("child", {1, 0, 0}, 0.5f);
    child.transform().SetParent(&parent.transform(), false);
    child.AddComponent<TriggerProbe>(calls);
    EXPECT_THAT(StepAndTake(), IsEmpty());
    // The child's centre lands at 8 + 2 * 1 = 10, inside the zone.
    parent.transform().SetPosition({8, 0, 0});
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(child)", "child.Enter(zone)"));
}

TEST_P(PairingTest, ExitsComeBeforeEntersWithinAFrame) {
    Probed("second zone", {10, 0, 0}, 1, true);
    Probed("first zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), ElementsAre("first zone.Enter(walker)", "walker.Enter(first zone)"));
    walker.transform().SetPosition({10, 0, 0});
    EXPECT_THAT(StepAndTake(), ElementsAre("first zone.Exit(walker)", "walker.Exit(first zone)",
                                           "second zone.Enter(walker)", "walker.Enter(second zone)"));
}

// Pairs go by the order in which their colliders woke, the earlier one's object first; solid pairs are left out.
TEST_P(PairingTest, PairsAreToldInWakeUpOrder) {
    Probed("w1", {0, 0, 0}, 1);
    Probed("z1", {0, 0, 0}, 1, true);
    Probed("w2", {0, 0, 0}, 1);
    Probed("z2", {0, 0, 0}, 1, true);
    const CallLog expected{"w1.Enter(z1)", "z1.Enter(w1)", "w1.Enter(z2)", "z2.Enter(w1)", "z1.Enter(w2)",
                           "w2.Enter(z1)", "z1.Enter(z2)", "z2.Enter(z1)", "w2.Enter(z2)", "z2.Enter(w2)"};
    EXPECT_EQ(StepAndTake(), expected);
}

TEST_P(PairingTest, DeactivatingOneSideEndsThePairWithAnExitToTheOther) {
    Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    StepAndTake();
    walker.gameObject().SetActive(false);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
    walker.gameObject().SetActive(true);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)"));
}

TEST_P(PairingTest, DisablingAColliderEndsThePairForBothObjects) {
    Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    StepAndTake();
    walker.GetComponent<Collider>()->enabled = false;
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)", "walker.Exit(zone)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

TEST_P(PairingTest, DestroyingOneSideGivesTheOtherItsExitAtTheEndOfThatFrame) {
    TriggerProbe& zone = Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    StepAndTake();
    // Destroyed during a frame: the stay of that frame still comes, the exit at its end.
    zone.onStay = [&](TriggerProbe&, Collider&) { Destroy(walker.gameObject()); };
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)", "zone.Exit(walker)"));
    zone.onStay = nullptr;
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_P(PairingTest, DestroyingTheTriggerGivesTheVisitorItsExit) {
    TriggerProbe& zone = Probed("zone", {0, 0, 0}, 1, true);
    Probed("walker", {0, 0, 0}, 0.5f);
    StepAndTake();
    Destroy(zone.gameObject());
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)", "walker.Exit(zone)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

TEST_P(PairingTest, RemovingOnlyTheColliderGivesBothObjectsTheirExit) {
    Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    StepAndTake();
    // A removed component is out of play at once; its object stays and hears the exit too.
    Destroy(*walker.GetComponent<Collider>());
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)", "walker.Exit(zone)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

// Once a component has gone from the list, the ones after it move up, and those added after still hear, also on an
// object that heard nothing before.
TEST_P(PairingTest, TheComponentsAfterOneThatWentStillHear) {
    Probed("zone", {0, 0, 0}, 1, true);
    GameObject& walker = Ball("walker", {0, 0, 0}, 0.5f);
    Component& deaf = walker.AddComponent<Component>();
    walker.AddComponent<TriggerProbe>(calls);
    GameObject& quiet = Ball("quiet", {0, 0, 0}, 0.5f);
    Component& alsoDeaf = quiet.AddComponent<Component>();
    StepAndTake();
    Destroy(deaf);
    Destroy(alsoDeaf);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)", "zone.Stay(quiet)"));
    walker.AddComponent<TriggerProbe>(calls);
    quiet.AddComponent<TriggerProbe>(calls);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)", "walker.Stay(zone)",
                                           "zone.Stay(quiet)", "quiet.Stay(zone)"));
}

// Past eight components, which the object's own list of hearers does not cover, each is asked.
TEST_P(PairingTest, AnObjectOfManyComponentsHearsThroughTheLast) {
    Probed("zone", {0, 0, 0}, 1, true);
    GameObject& walker = Ball("walker", {0, 0, 0}, 0.5f);
    for (int i = 0; i < 8; ++i) walker.AddComponent<Component>();
    walker.AddComponent<TriggerProbe>(calls);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)"));
}

// Removals in one frame find their pairs by searching each earlier collider's pairs, and once that would cost more
// than an index of them all, through one; either way each ended pair is told once, to the sides that stay, and the
// pairs of the others stay. A removed collider is the later one of some pairs and the earlier one of others.
TEST_P(PairingTest, ManyRemovalsInOneFrameEachEndTheirOwnPairs) {
    const auto exits = [](const CallLog& log) {
        CallLog found;
        std::copy_if(log.begin(), log.end(), std::back_inserter(found),
                     [](const std::string& line) { return line.find("Exit") != std::string::npos; });
        return found;
    };
    Probed("zone", {10, 0, 10}, 40, true);
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 120; ++i)
        walkers.push_back(&Ball("w" + std::to_string(i), {2.0f * (i % 12), 0, 2.0f * (i / 12)}, 0.5f));
    Probed("late", {3, 0, 0}, 0.6f, true);  // woke last, and touches w1 and w2 only
    StepAndTake();
    ASSERT_EQ(physics().touchingPairCount(), 123u);

    for (const int i : {77, 2, 30, 1, 5}) Destroy(*walkers[static_cast<std::size_t>(i)]);
    EXPECT_THAT(exits(StepAndTake()), ElementsAre("zone.Exit(w1)", "late.Exit(w1)", "zone.Exit(w2)", "late.Exit(w2)",
                                                  "zone.Exit(w5)", "zone.Exit(w30)", "zone.Exit(w77)"));
    EXPECT_THAT(exits(StepAndTake()), IsEmpty());
    EXPECT_EQ(physics().touchingPairCount(), 116u);

    Destroy(*FindByName("zone"));
    EXPECT_THAT(exits(StepAndTake()), ElementsAre("late.Exit(zone)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

TEST_P(PairingTest, DestroyingAnObjectOutsideAFrameStillGivesTheExit) {
    Probed("zone", {0, 0, 0}, 1, true);
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    StepAndTake();
    walker.gameObject().SetActive(false);
    Destroy(walker.gameObject());
    // Deactivated first: the exit comes at the physics stage, and the destruction adds none.
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

// A projectile meets two minions in one frame; the first kills itself and the projectile. Destruction
// waits for the end of the frame, so the second minion still hears the projectile, then its exit.
TEST_P(PairingTest, ACallbackThatDestroysBothSidesLeavesTheOthersTold) {
    Probed("projectile", {0, 0, 0}, 1, true);
    TriggerProbe& first = Probed("first", {0.5f, 0, 0}, 0.5f);
    Probed("second", {-0.5f, 0, 0}, 0.5f);
    first.onEnter = [&](TriggerProbe& self, Collider& other) {
        Destroy(self.gameObject());
        Destroy(other.gameObject());
    };
    EXPECT_THAT(StepAndTake(),
                ElementsAre("projectile.Enter(first)", "first.Enter(projectile)", "projectile.Enter(second)",
                            "second.Enter(projectile)", "second.Exit(projectile)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_P(PairingTest, ACallbackThatDeactivatesTheOtherSideSilencesItAndTheExitFollows) {
    Probed("zone", {0, 0, 0}, 1, true).onEnter = [](TriggerProbe&, Collider& other) {
        other.gameObject().SetActive(false);
    };
    Probed("walker", {0, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

// A pair whose enter was never told (one side left play before its turn) has no exit either.
TEST_P(PairingTest, APairThatLeavesPlayBeforeItsEnterNeverBegins) {
    TriggerProbe& walker = Probed("walker", {0, 0, 0}, 0.5f);
    Probed("guard", {0, 0, 0}, 1, true).onEnter = [&](TriggerProbe&, Collider&) {
        walker.gameObject().SetActive(false);
    };
    GameObject& late = Ball("late zone", {0, 0, 0}, 1, true);
    late.AddComponent<TriggerProbe>(calls);
    EXPECT_THAT(StepAndTake(), ElementsAre("walker.Enter(guard)", "guard.Enter(walker)", "guard.Enter(late zone)",
                                           "late zone.Enter(guard)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("guard.Exit(walker)", "guard.Stay(late zone)", "late zone.Stay(guard)"));
}

TEST_P(PairingTest, AComponentAddedByACallbackHearsFromTheNextFrame) {
    Probed("zone", {0, 0, 0}, 1, true).onEnter = [&](TriggerProbe& self, Collider&) {
        self.gameObject().AddComponent<TriggerProbe>(calls);
    };
    Probed("walker", {0, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "zone.Stay(walker)", "walker.Stay(zone)"));
}

// Hears stays only, and writes them down as TriggerProbe does.
class StayListener : public Component {
public:
    explicit StayListener(CallLog& log) : log_(&log) {}
    void OnTriggerStay(Collider& other) override {
        log_->push_back(gameObject().name + ".Stay(" + other.gameObject().name + ")");
    }

private:
    CallLog* log_;
};

TEST_P(PairingTest, StaysReachTheSidesThatHearThemAndAListenerAddedLater) {
    static_assert(!KeepsEmptyTriggerStay<StayListener> && KeepsEmptyTriggerEnter<StayListener> &&
                  KeepsEmptyTriggerExit<StayListener>);
    static_assert(KeepsEmptyTriggerEnter<SphereCollider> && KeepsEmptyTriggerStay<SphereCollider>);
    GameObject& zone = Ball("zone", {0, 0, 0}, 1, true);
    zone.AddComponent<StayListener>(calls);
    GameObject& walker = Ball("walker", {0, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), IsEmpty());
    // One side hearing stays is enough for the pair to be told them.
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)"));
    // An object that heard nothing hears stays once a listener is added to it.
    walker.AddComponent<StayListener>(calls);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)"));
    zone.GetComponent<StayListener>()->enabled = false;
    EXPECT_THAT(StepAndTake(), ElementsAre("walker.Stay(zone)"));
}

// The later pair's objects heard no stays when the stage began: a listener added by an earlier pair's callback
// still hears it in that frame.
TEST_P(PairingTest, AStayListenerAddedByACallbackHearsTheLaterPairsOfThatFrame) {
    TriggerProbe& guard = Probed("guard", {0, 0, 0}, 1, true);
    Probed("walker", {0, 0, 0}, 0.5f);
    GameObject& far = Ball("far zone", {10, 0, 0}, 1, true);
    Ball("far walker", {10, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), ElementsAre("guard.Enter(walker)", "walker.Enter(guard)"));
    guard.onStay = [&](TriggerProbe&, Collider&) {
        if (!far.GetComponent<StayListener>()) far.AddComponent<StayListener>(calls);
    };
    EXPECT_THAT(StepAndTake(), ElementsAre("guard.Stay(walker)", "walker.Stay(guard)", "far zone.Stay(far walker)"));
}

// The walker heard no stays at placing: a listener that the guard's stay adds to it hears the same pair's stay.
TEST_P(PairingTest, AStayListenerAddedByTheOtherSideHearsThatPairsStay) {
    TriggerProbe& guard = Probed("guard", {0, 0, 0}, 1, true);
    GameObject& walker = Ball("walker", {0, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), ElementsAre("guard.Enter(walker)"));
    guard.onStay = [&](TriggerProbe&, Collider&) {
        if (!walker.GetComponent<StayListener>()) walker.AddComponent<StayListener>(calls);
    };
    EXPECT_THAT(StepAndTake(), ElementsAre("guard.Stay(walker)", "walker.Stay(guard)"));
}

TEST_P(PairingTest, ACallbackThatThrowsIsLoggedAndTheOthersAreStillTold) {
    Probed("zone", {0, 0, 0}, 1, true).onEnter = [](TriggerProbe&, Collider&) {
        throw std::runtime_error("no target");
    };
    Probed("walker", {0, 0, 0}, 0.5f);
    Log::StartCapture();
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)"));
    const std::vector<std::string> logged = Log::StopCapture();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("OnTriggerEnter"));
    EXPECT_THAT(logged[0], HasSubstr("no target"));
}

TEST_P(PairingTest, AColliderWithoutAFiniteShapeIsReportedOnceAndLeftOut) {
    Probed("zone", {0, 0, 0}, 1, true);
    Probed("lost", {std::nanf(""), 0, 0}, 0.5f);
    Log::StartCapture();
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_THAT(StepAndTake(), IsEmpty());
    const std::vector<std::string> logged = Log::StopCapture();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_THAT(logged[0], HasSubstr("\"lost\""));
}

// Two colliders pair when each one's object is on a layer of the other's pairLayers; the whole mask pairs even with
// an object on a layer out of range.
TEST_P(PairingTest, PairLayersLeaveOutTheLayersTheyDoNotName) {
    struct Case {
        const char* name;
        int zoneLayer, zoneMask, walkerLayer, walkerMask;
        bool pairs;
    };
    const Case cases[] = {
        {"both masks whole", 0, ~0, 5, ~0, true},
        {"the zone names the walker's layer", 2, 1 << 5, 5, ~0, true},
        {"the zone leaves the walker's layer out", 2, 1 << 4, 5, ~0, false},
        {"the walker leaves the zone's layer out", 2, ~0, 5, 1 << 3, false},
        {"each names the other's layer", 2, 1 << 5, 5, 1 << 2, true},
        {"a layer out of range, the whole mask", 0, ~0, 40, ~0, true},
        {"a layer out of range, a mask of layers", 0, 1 << 3, 40, ~0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerProbe& zone = Probed("zone", {0, 0, 0}, 1, true);
        zone.gameObject().layer = c.zoneLayer;
        zone.GetComponent<Collider>()->pairLayers = c.zoneMask;
        TriggerProbe& walker = Probed("walker", {0.5f, 0, 0}, 0.5f);
        walker.gameObject().layer = c.walkerLayer;
        walker.GetComponent<Collider>()->pairLayers = c.walkerMask;
        Log::StartCapture();
        if (c.pairs)
            EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)"));
        else
            EXPECT_THAT(StepAndTake(), IsEmpty());
        Log::StopCapture();
        EXPECT_EQ(physics().touchingPairCount(), c.pairs ? 1u : 0u);
        Destroy(zone.gameObject());
        Destroy(walker.gameObject());
        StepAndTake();
    }
}

// A collider that others do not hear: its own object hears every moment of its pairs, the objects it meets none.
TEST_P(PairingTest, OnlyItsOwnObjectHearsAColliderThatOthersDoNotHear) {
    TriggerProbe& zone = Probed("zone", {0, 0, 0}, 1, true);
    zone.GetComponent<Collider>()->heardByOthers = false;
    TriggerProbe& walker = Probed("walker", {0.5f, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)"));
    walker.transform().SetPosition({5, 0, 0});
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)"));
    walker.transform().SetPosition({0.5f, 0, 0});
    StepAndTake();
    Destroy(zone.gameObject());
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)"));
}

TEST_P(PairingTest, ATriggerThatMovesPairsWhereItStandsNow) {
    TriggerProbe& zone = Probed("zone", {0, 0, 0}, 1, true);
    Probed("walker", {5, 0, 0}, 0.5f);
    EXPECT_THAT(StepAndTake(), IsEmpty());
    zone.transform().SetPosition({4.5f, 0, 0});
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(walker)", "walker.Enter(zone)"));
    zone.transform().SetPosition({4, 0, 0});
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Stay(walker)", "walker.Stay(zone)"));
    zone.GetComponent<SphereCollider>()->radius = 0.1f;
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Exit(walker)", "walker.Exit(zone)"));
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

TEST_P(PairingTest, AColliderOnAnInactiveObjectJoinsWhenItIsActivated) {
    Probed("zone", {0, 0, 0}, 1, true);
    GameObject& hidden = world.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<SphereCollider>();
    hidden.AddComponent<TriggerProbe>(calls);
    EXPECT_THAT(StepAndTake(), IsEmpty());
    EXPECT_EQ(physics().colliderCount(), 1u);
    hidden.SetActive(true);
    EXPECT_THAT(StepAndTake(), ElementsAre("zone.Enter(hidden)", "hidden.Enter(zone)"));
}

// Writes what it hears, as TriggerProbe does, and says whether it can act on enters and stays: only once the exit of
// its opener has freed it, as a turret's queue is freed by a minion that leaves.
class Gate : public Component {
public:
    explicit Gate(CallLog& log) : log_(&log) {}
    const Collider* opener = nullptr;
    bool open = false;

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override {
        Note("Exit", other);
        open = open || &other == opener;
    }
    bool CanActOnTriggerEnter() const override { return open; }
    bool CanActOnTriggerStay() const override { return open; }

private:
    void Note(const char* moment, const Collider& other) {
        log_->push_back(gameObject().name + "." + moment + "(" + other.gameObject().name + ")");
    }
    CallLog* log_;
};

// A static volume whose components cannot act is not told enters or stays, though its pairs begin and go on; asked
// after the exits, it hears the stays of the frame in which an exit frees it.
TEST_F(PhysicsTest, AStaticVolumeThatCannotActIsToldOnlyOnceAnExitFreesIt) {
    staticTriggers = true;
    Gate& gate = Ball("zone", {0, 0, 0}, 1, true).AddComponent<Gate>(calls);
    TriggerProbe& first = Probed("first", {0.5f, 0, 0}, 0.3f);
    Probed("second", {-0.5f, 0, 0}, 0.3f);
    gate.opener = first.GetComponent<Collider>();
    EXPECT_THAT(StepAndTake(), ElementsAre("first.Enter(zone)", "second.Enter(zone)"));
    EXPECT_THAT(StepAndTake(), ElementsAre("first.Stay(zone)", "second.Stay(zone)"));
    first.transform().SetPosition({5, 0, 0});
    EXPECT_THAT(StepAndTake(),
                ElementsAre("zone.Exit(first)", "first.Exit(zone)", "zone.Stay(second)", "second.Stay(zone)"));
    first.transform().SetPosition({0.5f, 0, 0});
    EXPECT_THAT(StepAndTake(),
                ElementsAre("zone.Enter(first)", "first.Enter(zone)", "zone.Stay(second)", "second.Stay(zone)"));
}

}  // namespace
}  // namespace engine
