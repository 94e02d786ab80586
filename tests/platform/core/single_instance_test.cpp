/*
 * Checks how components claim a shared static reference in Awake, for an instance that outlives
 * scene reloads and for one that lives with its scene. Objects are made, destroyed or reloaded,
 * then counted across the world to see which copies remain.
 */
#include "platform/core/single_instance.hpp"

#include <gtest/gtest.h>

#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

// Each life makes a separate class, so Kept and Local have separate static instances.
template <InstanceLife life>
class Manager : public Component {
public:
    static inline Ref<Manager> instance;
    bool claimed = false;
    void Awake() override { claimed = ClaimInstance(instance, *this, life); }
};
using Kept = Manager<InstanceLife::Persistent>;
using Local = Manager<InstanceLife::Scene>;

class SingleInstanceTest : public WorldTest {
protected:
    SingleInstanceTest() {
        // The static references outlive a test's world, so a claim left by an earlier test must be
        // dropped first.
        Kept::instance.Reset();
        Local::instance.Reset();
    }
    template <class M>
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& o : world.objects()) count += o->GetComponents<M>().size();
        return count;
    }
};

TEST_F(SingleInstanceTest, APersistentInstanceSurvivesReloadsAndEveryLaterCopyRemovesItself) {
    world.AddScene("main", [](World& w) { w.CreateObject("kept").AddComponent<Kept>(); });
    world.LoadSceneNow(0);
    const Ref<Kept> first = Kept::instance;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->claimed);

    Kept& copy = Make("copy").AddComponent<Kept>();
    EXPECT_FALSE(copy.claimed);
    world.ReloadScene();
    // By now there are two surplus copies, one made by hand and one by the reload; these frames
    // let their removal take effect.
    backend.Step();
    backend.Step();
    EXPECT_EQ(Kept::instance, first.get());
    EXPECT_EQ(1u, Count<Kept>()) << "the copy made by hand and the reloaded scene's are gone";
}

TEST_F(SingleInstanceTest, ASceneInstanceIsTheFirstLiveOneAndALaterOneTakesOverOnlyOnceItIsGone) {
    Local& first = Make("first").AddComponent<Local>();
    Local& second = Make("second").AddComponent<Local>();
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(second.claimed);
    EXPECT_EQ(Local::instance, &first);

    world.Destroy(first.gameObject());
    backend.Step();
    EXPECT_FALSE(Local::instance);
    EXPECT_EQ(1u, Count<Local>()) << "the unclaimed one stays in its scene";
    Local& third = Make("third").AddComponent<Local>();
    EXPECT_TRUE(third.claimed);
    EXPECT_EQ(Local::instance, &third);
}

}  // namespace
}  // namespace engine
