/*
 * Drives a world frame by frame with backend.Step and checks which callbacks run, in which order
 * and in which frame. Probe components append "name.Callback" strings to the shared call log, and
 * each test compares what the log gained since it was last taken. Taking the log also empties it,
 * so lines left over from setup or from an earlier frame turn up in the next expectation unless
 * they are taken first. Objects get Awake as they are made or activated, then Start before their
 * first Update, and LateUpdate runs once the frame's updates are done.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/world.hpp"
#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(WorldTest, StartComesBeforeTheFirstUpdateAndEachFrameRunsUpdatesThenLateUpdates) {
    MakeProbe("a");
    MakeProbe("b");
    // Taken before any step, so Awake must have run inside MakeProbe and not at the start of the
    // first frame.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "b.Awake"));
    EXPECT_THAT(StepAndTake(),
                ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
    EXPECT_THAT(StepAndTake(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// Overrides only LateUpdate.
class LateOnly : public Component {
public:
    // The log is held by pointer and written on later frames, so it has to outlive the component.
    explicit LateOnly(CallLog& log) : log_(&log) {}
    void LateUpdate() override { log_->push_back(gameObject().name + ".LateUpdate"); }

private:
    CallLog* log_;
};

// Overrides Update where only the engine's callers can reach it.
class HiddenUpdate : public Component {
public:
    explicit HiddenUpdate(CallLog& log) : log_(&log) {}

private:
    void Update() override { log_->push_back(gameObject().name + ".Update"); }
    CallLog* log_;
};

// Overrides nothing itself; its base does.
class InheritedProbe : public Probe {
public:
    using Probe::Probe;
};

TEST_F(WorldTest, EveryOverriddenUpdateAndLateUpdateIsCalledWhereverItIsDeclared) {
    // These traits decide at compile time whether a type still has the empty callback of
    // Component. They must see an override that is private or comes from a base class, because a
    // type wrongly judged empty would silently never be called.
    static_assert(KeepsEmptyUpdate<LateOnly> && !KeepsEmptyLateUpdate<LateOnly>);
    static_assert(!KeepsEmptyUpdate<HiddenUpdate> && KeepsEmptyLateUpdate<HiddenUpdate>);
    static_assert(!KeepsEmptyUpdate<InheritedProbe> && !KeepsEmptyLateUpdate<InheritedProbe>);
    static_assert(KeepsEmptyUpdate<Component> && KeepsEmptyLateUpdate<Component>);
    Make("late").AddComponent<LateOnly>(calls);
    Make("hidden").AddComponent<HiddenUpdate>(calls);
    Make("inherited").AddComponent<InheritedProbe>(calls);
    Make("plain").AddComponent<Component>();
    // The first frame is stepped and thrown away, so the inherited probe's Awake and Start lines
    // don't mix with the plain frame compared below.
    backend.Step();
    Take();
    // Each phase goes through the objects in creation order and passes over those without an
    // override: "late" is made first but appears only among the late updates, and "plain" adds
    // nothing.
    EXPECT_THAT(StepAndTake(),
                ElementsAre("hidden.Update", "inherited.Update", "late.LateUpdate", "inherited.LateUpdate"));
}

TEST_F(WorldTest, UpdateOrderIsCreationOrder) {
    // The names are neither in rising nor in falling order, so sorting by name in either direction
    // would fail the comparison.
    const std::vector<std::string> names = {"e", "b", "d", "a", "c"};
    for (const std::string& name : names) MakeProbe(name);
    backend.Step();
    Take();
    backend.Step();
    CallLog updates;
    // The dot in ".Update" matters: "e.LateUpdate" ends with "Update" but not with ".Update", so
    // late updates are left out. What precedes the first dot is the object's name.
    for (const std::string& call : Take())
        if (call.ends_with(".Update")) updates.push_back(call.substr(0, call.find('.')));
    EXPECT_EQ(updates, names);
}

TEST_F(WorldTest, ObjectMadeDuringUpdateGetsItsFirstStartAndUpdateInTheNextFrame) {
    world.resources().Register(
        {.name = "Cloned", .build = [this](GameObject& root) { root.AddComponent<Probe>(calls); }});
    bool made = false;
    MakeProbe("spawner").onUpdate = [&](Probe&) {
        // Without this guard the spawner would make two more objects on every frame, and the
        // second expectation would contain extra Awake lines.
        if (made) return;
        made = true;
        Instantiate(Resources::Load("Cloned"));
        MakeProbe("Created");
    };
    Take();
    // Both new objects wake on the spot, inside the spawner's Update, but get no LateUpdate in
    // this frame since they haven't started yet.
    EXPECT_THAT(StepAndTake(), ElementsAre("spawner.Start", "spawner.Update", "Cloned(Clone).Awake", "Created.Awake",
                                           "spawner.LateUpdate"));
    // Both pending Starts run before any Update of the frame, even before that of the older
    // spawner.
    EXPECT_THAT(StepAndTake(),
                ElementsAre("Cloned(Clone).Start", "Created.Start", "spawner.Update", "Cloned(Clone).Update",
                            "Created.Update", "spawner.LateUpdate", "Cloned(Clone).LateUpdate", "Created.LateUpdate"));
}

// A builder that sets a field after AddComponent and makes a second object after the first.
void BuildPair(World& world, CallLog& calls, std::vector<int>& seen) {
    Probe& first = world.CreateObject("first").AddComponent<Probe>(calls);
    // The hook is set after AddComponent has returned, so it can only run if Awake is held back
    // until the whole build is over. An Awake run inside AddComponent would leave `seen` empty.
    first.onAwake = [&seen, &world](Probe& self) {
        seen.push_back(self.value);
        seen.push_back(world.FindByName("second") ? 1 : 0);
    };
    first.value = 7;
    world.CreateObject("second");
}

TEST_F(WorldTest, AwakeInASceneBuildSeesEverythingTheBuilderSet) {
    std::vector<int> seen;
    world.AddScene("pair", [&](World& w) { BuildPair(w, calls, seen); });
    world.LoadSceneNow(0);
    // 7 shows that the field was set before Awake, and 1 that the object made after the first one
    // could already be found.
    EXPECT_THAT(seen, ElementsAre(7, 1));
}

TEST_F(WorldTest, AwakeInATemplateBuildSeesEverythingTheBuilderSet) {
    std::vector<int> seen;
    world.resources().Register(
        {.name = "Pair", .build = [&](GameObject& root) { BuildPair(root.world(), calls, seen); }});
    Instantiate(Resources::Load("Pair"));
    EXPECT_THAT(seen, ElementsAre(7, 1));
}

TEST_F(WorldTest, InactiveObjectsGetNoCallbacksUntilActivated) {
    GameObject& off = Make("off");
    // Deactivated before the probe is added; on an active object AddComponent would wake the probe
    // at once.
    off.SetActive(false);
    off.AddComponent<Probe>(calls);
    GameObject& parent = Make("parent");
    parent.SetActive(false);
    // The child isn't switched off itself: it is inactive only through its parent, and must stay
    // just as silent.
    MakeProbe("child", &parent.transform());
    backend.Step();
    backend.Step();
    EXPECT_THAT(Take(), IsEmpty());

    off.SetActive(true);
    parent.SetActive(true);
    // No frame passes between activation and this check, so Awake has to run inside SetActive,
    // also for children reached through their parent.
    EXPECT_THAT(Take(), ElementsAre("off.Awake", "child.Awake"));
    EXPECT_THAT(StepAndTake(), ElementsAre("off.Start", "child.Start", "off.Update", "child.Update", "off.LateUpdate",
                                           "child.LateUpdate"));

    // Deactivating pauses callbacks; activating again neither wakes nor starts a second time.
    parent.SetActive(false);
    EXPECT_THAT(StepAndTake(), ElementsAre("off.Update", "off.LateUpdate"));
    parent.SetActive(true);
    EXPECT_THAT(StepAndTake(), ElementsAre("off.Update", "child.Update", "off.LateUpdate", "child.LateUpdate"));
}

// Objects that have waited inactive for frames, woken by a Start: the one made after the waker starts in that same
// frame, the one made before it in the next, and one destroyed while it waited never calls back.
TEST_F(WorldTest, ObjectsActivatedByAStartStartInCreationOrder) {
    const auto sleeper = [&](std::string name) -> GameObject& {
        GameObject& object = Make(std::move(name));
        object.SetActive(false);
        object.AddComponent<Probe>(calls);
        return object;
    };
    GameObject& early = sleeper("early");
    Probe& waker = MakeProbe("waker");
    GameObject& late = sleeper("late");
    GameObject& gone = sleeper("gone");
    // Awake has already run in MakeProbe. Disabling holds back Start alone, which lets the
    // sleepers wait through two frames before they are woken.
    waker.enabled = false;
    waker.onStart = [&](Probe&) {
        // Activated in the reverse of creation order on purpose: Awake follows the order of these
        // two calls, Start the order of creation.
        late.SetActive(true);
        early.SetActive(true);
    };
    EXPECT_THAT(StepAndTake(), ElementsAre("waker.Awake"));
    world.Destroy(gone);
    // "gone" was destroyed without ever waking, so it doesn't log an OnDestroy either.
    EXPECT_THAT(StepAndTake(), IsEmpty());

    waker.enabled = true;
    // Starts run in creation order. When the waker's turn comes, "late" is still ahead and starts
    // in this frame, while the place of "early" has already passed, so it also gets no Update
    // until the next one.
    EXPECT_THAT(StepAndTake(), ElementsAre("waker.Start", "late.Awake", "early.Awake", "late.Start", "waker.Update",
                                           "late.Update", "waker.LateUpdate", "late.LateUpdate"));
    EXPECT_THAT(StepAndTake(), ElementsAre("early.Start", "early.Update", "waker.Update", "late.Update",
                                           "early.LateUpdate", "waker.LateUpdate", "late.LateUpdate"));
}

TEST_F(WorldTest, DisabledComponentWakesButStartsAndUpdatesOnlyOnceEnabled) {
    Probe& probe = MakeProbe("probe");
    probe.enabled = false;
    // This Awake line was logged by MakeProbe, before the probe was disabled, and is still in the
    // log; the frame itself adds nothing.
    EXPECT_THAT(StepAndTake(), ElementsAre("probe.Awake"));
    EXPECT_THAT(StepAndTake(), IsEmpty());
    probe.enabled = true;
    EXPECT_THAT(StepAndTake(), ElementsAre("probe.Start", "probe.Update", "probe.LateUpdate"));
    probe.enabled = false;
    EXPECT_THAT(StepAndTake(), IsEmpty());
}

TEST_F(WorldTest, AwakeOnActivationMayAddComponentsToItsOwnObject) {
    GameObject& object = Make("object");
    object.SetActive(false);
    Probe& first = object.AddComponent<Probe>(calls);
    first.onAwake = [&calls = calls](Probe& self) {
        // Grows the object's component list while the activation is waking that same list, so the
        // walk must survive a reallocation. The added probes have no hook, which ends the chain.
        for (int i = 0; i < 4; ++i) self.gameObject().AddComponent<Probe>(calls);
    };
    object.AddComponent<Probe>(calls);
    object.SetActive(true);
    // One probe with the hook, one after it and four added by the hook make 6, and each wakes
    // exactly once, including those added during the walk.
    EXPECT_EQ(object.components().size(), 6u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "object.Awake"), 6);
}

TEST_F(WorldTest, ComponentOnAnObjectMadeInactiveInItsBuildWakesWhenActivated) {
    world.resources().Register({.name = "Hidden", .build = [this](GameObject& root) {
                                    root.AddComponent<Probe>(calls);
                                    // The probe is added while the root is still active. It stays
                                    // asleep only because Awake waits for the end of the build,
                                    // and by then the object is inactive.
                                    root.SetActive(false);
                                }});
    GameObject* hidden = Instantiate(Resources::Load("Hidden"));
    ASSERT_NE(hidden, nullptr);
    EXPECT_THAT(StepAndTake(), IsEmpty());
    hidden->SetActive(true);
    EXPECT_THAT(StepAndTake(), ElementsAre("Hidden(Clone).Awake", "Hidden(Clone).Start", "Hidden(Clone).Update",
                                           "Hidden(Clone).LateUpdate"));
}

TEST_F(WorldTest, AThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    // Made before "good", so the exception is thrown while an Update of the same frame is still to
    // come.
    MakeProbe("bad").onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    MakeProbe("good");
    Log::StartCapture();
    backend.Step();
    const std::vector<std::string> lines = Log::StopCapture();
    EXPECT_THAT(lines, Contains(HasSubstr("Update of \"bad\" threw: boom")));
    EXPECT_THAT(Take(), Contains("good.Update"));
}

TEST_F(WorldTest, ClockCountsFramesAndGameTime) {
    backend.Step();
    backend.Step(1.0f);
    EXPECT_EQ(Time::frameCount(), 2u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f);
    // The step without an argument accounts for 0.25, which the explicit 1.0 brings to 1.25;
    // deltaTime holds the last step only.
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 1.25);
    EXPECT_FLOAT_EQ(Time::time(), 1.25f);
}

}  // namespace
}  // namespace engine
