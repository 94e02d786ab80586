/*
 * Checks how Ref handles, objects and components behave around destruction. Destroy marks its
 * target at once, but OnDestroy and the removal wait for the end of the frame, so the tests doom
 * something, step the backend, then look at the handles, the call log and the object count.
 * Several tests first run a frame and Take the log, so that Awake and Start calls do not mix with
 * the calls under test.
 */
#include "platform/core/object.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

// Keeps handles to other objects in vector fields, as turret queues do.
class Holder : public Component {
public:
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
};

// Takes a static instance on Awake; a later copy removes only itself.
class Manager : public Probe {
public:
    using Probe::Probe;
    // Static, so it outlives the world of a test; a test that uses it has to reset it first.
    static inline Ref<Manager> instance;
    void Awake() override {
        Probe::Awake();
        // Returning here keeps the first manager as the instance. The copy is only marked at this
        // point and gets its OnDestroy at the end of the frame.
        if (instance && instance.get() != this) {
            Destroy(*this);
            return;
        }
        instance = Ref<Manager>(*this);
    }
};

TEST(RefTest, EmptyHandlesReadAsEmpty) {
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_FALSE(Ref<GameObject>(nullptr));
    EXPECT_FALSE(Ref<GameObject>(static_cast<GameObject*>(nullptr)));
    EXPECT_EQ(Ref<Component>().get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>() == Ref<GameObject>(nullptr));
}

TEST_F(WorldTest, HandlesReadTheTargetUntilTheEndOfTheFrameOfItsDestructionThenEmpty) {
    Probe& victim = MakeProbe("victim");
    GameObject& bystander = Make("bystander");
    Holder& holder = Make("holder").AddComponent<Holder>();
    holder.objects = {Ref<GameObject>(victim.gameObject()), Ref<GameObject>(bystander)};
    holder.components = {Ref<Component>(victim)};
    const Ref<Probe> typed(victim);
    // A handle to a derived type converts to one of its base and follows the same target.
    const Ref<Component> widened = typed;

    Probe& killer = MakeProbe("killer");
    // The lambda holds a handle instead of a reference, so it could tell if the victim were gone
    // by the time it runs.
    killer.onUpdate = [target = Ref<GameObject>(victim.gameObject())](Probe&) {
        if (target) Destroy(*target);
    };
    std::vector<bool> seenLate;
    killer.onLateUpdate = [&](Probe&) {
        // LateUpdate runs after the Update that doomed the victim but before the end of the frame,
        // so the handles still reach it and destroyed() is already true.
        seenLate = {static_cast<bool>(holder.objects[0]), static_cast<bool>(holder.components[0]),
                    static_cast<bool>(typed), holder.objects[0] && holder.objects[0]->destroyed()};
    };

    EXPECT_TRUE(typed == &victim);
    EXPECT_TRUE(widened == &victim);
    backend.Step();
    EXPECT_THAT(seenLate, ElementsAre(true, true, true, true));
    EXPECT_FALSE(holder.objects[0]);
    EXPECT_FALSE(holder.components[0]);
    EXPECT_FALSE(typed);
    EXPECT_FALSE(widened);
    EXPECT_EQ(typed.get(), nullptr);
    ASSERT_TRUE(holder.objects[1]);
    EXPECT_EQ(holder.objects[1].get(), &bystander);
    EXPECT_EQ(world.FindByName("victim"), nullptr);
}

TEST_F(WorldTest, HandleToADestroyedObjectStaysEmptyWhenItsSlotIsReused) {
    GameObject& old = Make("old");
    const std::uint32_t slot = old.slot();
    const Ref<GameObject> handle(old);
    world.Destroy(old);
    backend.Step();
    GameObject& reuser = Make("reuser");
    // Without this the test would prove nothing: the old handle has to stay empty although its
    // slot is occupied again.
    ASSERT_EQ(reuser.slot(), slot);  // the freed slot went to the new object
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Ref<GameObject>(reuser));
}

TEST_F(WorldTest, DelayedDestroyCountsGameTime) {
    struct Case {
        float delay;
        int framesAlive;  // frames of kFrame seconds after which the object still exists
    };
    // The rows fit a kFrame of 0.25: a delay of 0.6 is not reached after two frames (0.5) but is
    // after three (0.75), so the object outlives two. A delay met exactly, such as 0.5 after two
    // frames, counts as reached.
    for (const Case& c : {Case{0.25f, 0}, Case{0.5f, 1}, Case{0.6f, 2}, Case{1.0f, 3}}) {
        SCOPED_TRACE(c.delay);
        const Ref<GameObject> object(Make("timed"));
        world.Destroy(*object, c.delay);
        for (int i = 0; i < c.framesAlive; ++i) backend.Step();
        EXPECT_TRUE(object);
        backend.Step();
        EXPECT_FALSE(object);
    }
}

TEST_F(WorldTest, DelayedDestroyFollowsALongFrameAndIgnoresATargetAlreadyGone) {
    const Ref<GameObject> slow(Make("slow"));
    world.Destroy(*slow, 3.0f);
    // A single frame of 5 seconds passes the 3 second delay, so the object goes in that frame.
    backend.Step(5.0f);
    EXPECT_FALSE(slow);

    const Ref<GameObject> twice(Make("twice"));
    // The delayed request is still pending when the plain one removes the object. The later step
    // of 2 seconds runs past that delay and must cope with a target that no longer exists.
    world.Destroy(*twice, 1.0f);
    world.Destroy(*twice);
    backend.Step();
    EXPECT_FALSE(twice);
    backend.Step(2.0f);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(WorldTest, DestroyingAParentTakesItsWholeSubtreeAndLeavesOthers) {
    Probe& parent = MakeProbe("parent");
    Probe& child = MakeProbe("child", &parent.transform());
    const Ref<Probe> grandchild(MakeProbe("grandchild", &child.transform()));
    Probe& sibling = MakeProbe("sibling");
    const Ref<GameObject> childObject(child.gameObject());
    backend.Step();
    Take();

    world.Destroy(parent.gameObject());
    // The mark reaches the descendants inside the Destroy call, before any frame runs.
    EXPECT_TRUE(childObject->destroyed());
    EXPECT_TRUE(grandchild->gameObject().destroyed());
    const CallLog frame = StepAndTake();
    // Only the presence of these calls is checked here; their order has its own test below.
    for (const char* gone : {"parent.OnDestroy", "child.OnDestroy", "grandchild.OnDestroy"})
        EXPECT_THAT(frame, Contains(gone));
    EXPECT_FALSE(childObject);
    EXPECT_FALSE(grandchild);
    EXPECT_THAT(StepAndTake(), ElementsAre("sibling.Update", "sibling.LateUpdate"));
    EXPECT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(sibling.transform().childCount(), 0);
}

TEST_F(WorldTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject& parent = Make("parent");
    GameObject& first = Make("first", &parent.transform());
    GameObject& second = Make("second", &parent.transform());
    world.Destroy(first);
    backend.Step();
    ASSERT_EQ(parent.transform().childCount(), 1);
    // The remaining child moves up to index 0, so indices into the children do not survive a
    // removal.
    EXPECT_EQ(&parent.transform().GetChild(0), &second.transform());
}

TEST_F(WorldTest, ObjectParentedUnderADoomedObjectGoesWithIt) {
    GameObject& parent = Make("parent");
    Probe& spawner = MakeProbe("spawner");
    Ref<GameObject> late;
    spawner.onUpdate = [&](Probe&) {
        // The parent is already marked when the new child is made under it, so the child has to be
        // caught by the same end of frame. The one object left is the spawner.
        world.Destroy(parent);
        late = Ref<GameObject>(Make("late", &parent.transform()));
    };
    backend.Step();
    EXPECT_FALSE(late);
    EXPECT_EQ(world.FindByName("late"), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(WorldTest, UpdatesMayDestroyObjectsEarlierAndLaterInTheOrder) {
    for (const char* name : {"a", "b", "c", "d", "e"}) MakeProbe(name);
    // The names are captured by value because the returned lambda runs during the step, after the
    // vector passed in here is gone.
    auto destroyer = [this](std::vector<std::string> names) {
        return [this, names](Probe&) {
            for (const std::string& n : names)
                if (GameObject* o = world.FindByName(n)) world.Destroy(*o);
        };
    };
    // The first destroyer dooms objects later in the update order; the second dooms earlier ones
    // and its own object while its Update is still running. The count of exactly one OnDestroy per
    // name guards against both skipped and repeated calls.
    world.FindByName("a")->GetComponent<Probe>()->onUpdate = destroyer({"d", "e"});
    world.FindByName("c")->GetComponent<Probe>()->onUpdate = destroyer({"a", "b", "c"});
    const CallLog frame = StepAndTake();
    for (const char* name : {"a", "b", "c", "d", "e"})
        EXPECT_EQ(std::count(frame.begin(), frame.end(), std::string(name) + ".OnDestroy"), 1) << name;
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_THAT(StepAndTake(), ElementsAre());
}

TEST_F(WorldTest, OnDestroyMayDestroyMoreInTheSameEndOfFrame) {
    Probe& first = MakeProbe("first");
    const Ref<GameObject> second(Make("second"));
    // The second object is alive when the end of the frame begins and is doomed from within it,
    // yet it has to be gone after this same step.
    first.onDestroy = [&](Probe&) { world.Destroy(*second); };
    world.Destroy(first.gameObject());
    backend.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(world.objectCount(), 0u);
}

// OnDestroy runs in the order the components were made, whatever order they were destroyed in. One doomed by an
// OnDestroy runs in the same walk when it comes later in that order, in the next when it comes earlier, and one made
// during the walk runs in the next.
TEST_F(WorldTest, OnDestroyFollowsTheOrderComponentsWereMade) {
    for (const char* name : {"a", "b", "c", "d", "e"}) MakeProbe(name);
    GameObject& keeper = Make("keeper");
    Probe& removed = keeper.AddComponent<Probe>(calls);
    // Made last but parented under "a", so destroying "a" dooms it too, while its OnDestroy still
    // comes after those of the components made before it.
    MakeProbe("late", &world.FindByName("a")->transform());
    world.FindByName("a")->GetComponent<Probe>()->onDestroy = [&](Probe&) {
        world.Destroy(MakeProbe("made").gameObject());
    };
    world.FindByName("c")->GetComponent<Probe>()->onDestroy = [&](Probe&) {
        world.Destroy(*world.FindByName("d"));
        world.Destroy(*world.FindByName("b"));
    };
    backend.Step();
    Take();

    for (const char* name : {"e", "c", "a"}) world.Destroy(*world.FindByName(name));
    world.Destroy(removed);
    CallLog frame = StepAndTake();
    // The suffix also matches LateUpdate, which leaves just the Awake and OnDestroy calls.
    std::erase_if(frame, [](const std::string& call) { return call.ends_with("Update"); });
    // First walk: "a" makes and dooms "made", whose turn is past for this walk; "c" dooms "d",
    // which is still ahead, and "b", which has been passed; then come "d", "e", the keeper's
    // component and "late". Second walk: "b", then "made", again in the order they were made.
    EXPECT_THAT(frame, ElementsAre("a.OnDestroy", "made.Awake", "c.OnDestroy", "d.OnDestroy", "e.OnDestroy",
                                   "keeper.OnDestroy", "late.OnDestroy", "b.OnDestroy", "made.OnDestroy"));
    ASSERT_EQ(world.objectCount(), 1u);
    EXPECT_EQ(world.objects().front().get(), &keeper);
    EXPECT_TRUE(keeper.components().empty());
}

// The survivors of a frame that destroyed objects here and there, the first and the last among them, keep their order.
TEST_F(WorldTest, SurvivorsKeepTheirOrder) {
    for (const char* name : {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}) MakeProbe(name);
    backend.Step();
    Take();
    // The gaps are at both ends, single and in a pair, so closing them has to shift the survivors
    // by different distances.
    for (const char* name : {"p0", "p2", "p3", "p5", "p7"}) world.Destroy(*world.FindByName(name));
    backend.Step();
    Take();
    EXPECT_THAT(StepAndTake(), ElementsAre("p1.Update", "p4.Update", "p6.Update", "p1.LateUpdate", "p4.LateUpdate",
                                           "p6.LateUpdate"));
    std::vector<std::string> names;
    for (const auto& o : world.objects()) names.push_back(o->name);
    EXPECT_THAT(names, ElementsAre("p1", "p4", "p6"));
}

TEST_F(WorldTest, DestroyingAComponentRemovesOnlyIt) {
    GameObject& object = Make("object");
    Probe& doomed = object.AddComponent<Probe>(calls);
    Probe& kept = object.AddComponent<Probe>(calls);
    doomed.value = 1;
    kept.value = 2;
    const Ref<Component> handle(doomed);
    backend.Step();
    Take();

    world.Destroy(doomed);
    // The doomed probe was added first, so getting the second one shows that lookups skip a marked
    // component before the frame ends.
    ASSERT_EQ(object.GetComponent<Probe>(), &kept);
    EXPECT_FALSE(doomed.isActiveAndEnabled());
    // Both probes log under the name of their object. The single Update and LateUpdate therefore
    // come from the kept one, and the OnDestroy from the doomed one.
    EXPECT_THAT(StepAndTake(), ElementsAre("object.Update", "object.LateUpdate", "object.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.FindByName("object"), &object);
    ASSERT_EQ(object.components().size(), 1u);
    EXPECT_EQ(object.GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(object.GetComponent<Probe>()->value, 2);
    EXPECT_THAT(StepAndTake(), ElementsAre("object.Update", "object.LateUpdate"));
}

TEST_F(WorldTest, DuplicateManagerRemovesItselfInAwakeAndItsObjectStays) {
    // Drops whatever an earlier user of the static handle left in it.
    Manager::instance.Reset();
    Manager& first = Make("first").AddComponent<Manager>(calls);
    GameObject& copyObject = Make("copy");
    copyObject.AddComponent<Manager>(calls);
    // The copy's Awake runs and dooms it, so it gets neither Start nor Update, only OnDestroy
    // after the LateUpdate of the first.
    EXPECT_THAT(StepAndTake(), ElementsAre("first.Awake", "copy.Awake", "first.Start", "first.Update",
                                           "first.LateUpdate", "copy.OnDestroy"));
    EXPECT_EQ(Manager::instance.get(), &first);
    EXPECT_EQ(copyObject.GetComponent<Manager>(), nullptr);
    EXPECT_EQ(world.FindByName("copy"), &copyObject);
    EXPECT_THAT(StepAndTake(), Not(Contains("copy.Update")));
}

}  // namespace
}  // namespace engine
