// A collider that a callback takes out of play is not told the later pairs of that frame, whichever way it left:
// the physics knows a placed pair is in play without looking only while nothing has left.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/platform/physics/physics_fixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;

// Takes the walker's collider out of play; the walker sits under a holder and a shelf lies inactive beside it. A
// removed collider's pairs that had begun end at the end of the frame, with exits to both sides.
struct LeavingWay {
    const char* name;
    std::function<void(World&, GameObject& walker, GameObject& shelf)> takeOut;
    bool exitsAtFrameEnd = false;
};

const LeavingWay kLeavingWays[] = {
    {"deactivated", [](World&, GameObject& walker, GameObject&) { walker.SetActive(false); }},
    {"its parent deactivated",
     [](World&, GameObject& walker, GameObject&) { walker.transform().parent()->gameObject().SetActive(false); }},
    {"moved under an inactive parent",
     [](World&, GameObject& walker, GameObject& shelf) { walker.transform().SetParent(&shelf.transform()); }},
    {"its collider disabled",
     [](World&, GameObject& walker, GameObject&) { walker.GetComponent<Collider>()->enabled = false; }},
    {"its collider removed",
     [](World& world, GameObject& walker, GameObject&) { world.Destroy(*walker.GetComponent<Collider>()); },
     true},
};

// When the guard's callback takes the walker out: at its enter or stay with the earlier visitor, or at the exit of
// a leaver, which comes before all of them.
enum class Moment { kEnter, kStay, kExit };

struct MomentCase {
    const char* name;
    Moment moment;
    CallLog told;  // the frame in which the walker leaves play
};

const MomentCase kMoments[] = {
    {"enter",
     Moment::kEnter,
     {"guard.Enter(leaver)", "leaver.Enter(guard)", "guard.Enter(visitor)", "visitor.Enter(guard)"}},
    {"stay",
     Moment::kStay,
     {"guard.Stay(leaver)", "leaver.Stay(guard)", "guard.Stay(visitor)", "visitor.Stay(guard)"}},
    {"exit",
     Moment::kExit,
     {"guard.Exit(leaver)", "leaver.Exit(guard)", "guard.Stay(visitor)", "visitor.Stay(guard)"}},
};

TEST(PhysicsInPlay, AColliderTakenOutByAnEarlierCallbackIsNotToldItsPair) {
    for (const LeavingWay& way : kLeavingWays) {
        for (const MomentCase& moment : kMoments) {
            SCOPED_TRACE(std::string(way.name) + " at the guard's " + moment.name);
            CallLog calls;
            World world;
            const auto ball = [&](const char* name, float radius, bool trigger, Transform* parent) -> TriggerProbe& {
                GameObject& object = world.CreateObject(name, parent);
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.radius = radius;
                sphere.isTrigger = trigger;
                return object.AddComponent<TriggerProbe>(calls);
            };
            // Pairs in wake-up order: the guard's with the leaver, the visitor, then the walker.
            TriggerProbe& guard = ball("guard", 1, true, nullptr);
            TriggerProbe& leaver = ball("leaver", 0.5f, false, nullptr);
            ball("visitor", 0.5f, false, nullptr);
            GameObject& holder = world.CreateObject("holder");
            GameObject& walker = ball("walker", 0.5f, false, &holder.transform()).gameObject();
            GameObject& shelf = world.CreateObject("shelf");
            shelf.SetActive(false);

            const auto takeOut = [&](const char* after) {
                return [&, after](TriggerProbe&, Collider& other) {
                    if (other.gameObject().name == after) way.takeOut(world, walker, shelf);
                };
            };
            if (moment.moment == Moment::kEnter) {
                guard.onEnter = takeOut("visitor");
            } else {
                world.Frame(0.25f);
                calls.clear();
                if (moment.moment == Moment::kStay) guard.onStay = takeOut("visitor");
                if (moment.moment == Moment::kExit) {
                    guard.onExit = takeOut("leaver");
                    leaver.transform().SetPosition({5, 0, 0});
                }
            }
            world.Frame(0.25f);
            CallLog told = moment.told;
            if (way.exitsAtFrameEnd && moment.moment != Moment::kEnter)
                told.insert(told.end(), {"guard.Exit(walker)", "walker.Exit(guard)"});
            EXPECT_EQ(calls, told);
        }
    }
}

}  // namespace
}  // namespace engine
