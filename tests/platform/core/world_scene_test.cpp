/*
 * Checks when scenes are built and torn down, what outlives a load, and which objects the find
 * functions return. The fixture registers "main" and "other" and loads "main" at once, so each
 * scene test starts with one build done and the level's Awake already in the log. LoadScene and
 * ReloadScene only ask for a load, which takes place at the end of the next stepped frame, while
 * LoadSceneNow builds before it returns. Keeper objects pass from one scene to the next through a
 * static reference that all tests share.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "tests/platform/core/world_fixture.hpp"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

// Survives scene loads: the first one made keeps its object; a reloaded scene's copy removes itself.
class Keeper : public Component {
public:
    // Static, so it outlasts any one world and has to be reset between tests. A Ref turns false
    // once its target is destroyed.
    static inline Ref<Keeper> instance;
    void Awake() override {
        if (instance) {
            // Removes this component only and not its object, which is why a reloaded scene leaves
            // a second "keeper" object without a Keeper.
            Destroy(*this);
            return;
        }
        instance = Ref<Keeper>(*this);
        // Covers the object's children as well: "keeperChild" survives a reload along with its
        // parent.
        DontDestroyOnLoad(gameObject());
    }
};

class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        // Must come before LoadSceneNow below, because the Keeper's Awake runs during that load
        // and decides by this reference whether to stay.
        Keeper::instance.Reset();
        world.AddScene("main", [this](World& w) {
            ++builds;
            GameObject& keeper = w.CreateObject("keeper");
            keeper.AddComponent<Keeper>();
            w.CreateObject("keeperChild", &keeper.transform());
            GameObject& level = w.CreateObject("level");
            level.AddComponent<Probe>(calls);
            w.CreateObject("spot", &level.transform()).tag = "tp";
        });
        world.AddScene("other", [](World& w) { w.CreateObject("otherRoot"); });
        world.LoadSceneNow(0);
    }
    // Every Keeper component in the world.
    std::size_t KeeperCount() const {
        std::size_t count = 0;
        for (const auto& o : world.objects()) count += o->GetComponents<Keeper>().size();
        return count;
    }

    // Counts the builds of "main" alone, so an unchanged value shows that no reload took place.
    int builds = 0;
};

TEST_F(SceneTest, LoadSceneNowBuildsAtOnce) {
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_EQ(world.activeSceneName(), "main");
    ASSERT_NE(world.FindByName("level"), nullptr);
    EXPECT_EQ(world.FindWithTag("tp"), world.FindByName("spot"));
}

TEST_F(SceneTest, ReloadHappensAtTheEndOfTheFrameAndKeepsOnlyTheSurvivors) {
    // Held as Refs and not as plain pointers, so that after the reload they can still be asked
    // whether their objects are alive.
    const Ref<GameObject> oldLevel(world.FindByName("level"));
    const Ref<GameObject> oldSpot(world.FindByName("spot"));
    const Ref<GameObject> keeper(world.FindByName("keeper"));
    const Ref<GameObject> keeperChild(world.FindByName("keeperChild"));
    bool levelSeenLate = false;
    oldLevel->GetComponent<Probe>()->onUpdate = [this](Probe&) { world.ReloadScene(); };
    // Runs after the Update that asked for the reload. The old level must still exist and the
    // build count must still be 1, which shows that the request waits for the end of the frame.
    oldLevel->GetComponent<Probe>()->onLateUpdate = [&](Probe&) { levelSeenLate = oldLevel && builds == 1; };

    backend.Step();
    EXPECT_TRUE(levelSeenLate);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(oldSpot);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeperChild);
    EXPECT_EQ(keeper->transform().childCount(), 1);
    GameObject* newLevel = world.FindByName("level");
    ASSERT_NE(newLevel, nullptr);
    EXPECT_NE(world.FindByName("spot"), nullptr);
    EXPECT_EQ(world.FindByName("keeper"), keeper.get());  // the first keeper comes first in creation order
    // The survivors "keeper" and "keeperChild" plus the newly built "keeper", "keeperChild",
    // "level" and "spot" make 6.
    EXPECT_THAT(world.objects(), SizeIs(6));              // the scene's copy of the keeper stays, bare
    // The copied Keeper asks for its removal in Awake, during the load that ends the previous
    // frame, so the count is taken only after one more frame.
    backend.Step();
    EXPECT_EQ(KeeperCount(), 1u);
    EXPECT_EQ(Keeper::instance->gameObject().name, "keeper");
    EXPECT_EQ(&Keeper::instance->gameObject(), keeper.get());
}

TEST_F(SceneTest, ObjectsOfALoadedSceneStartInTheNextFrame) {
    world.FindByName("level")->GetComponent<Probe>()->onUpdate = [this](Probe&) { world.LoadScene("main"); };
    backend.Step();
    // The first Awake comes from the load in SetUp. The old level is destroyed before its
    // successor wakes, and that one gets no Start in this frame.
    EXPECT_THAT(Take(), ElementsAre("level.Awake", "level.Start", "level.Update", "level.LateUpdate", "level.OnDestroy",
                                    "level.Awake"));
    // The hook that asked for the load went away with the old probe, so the new level runs an
    // ordinary frame without loading again.
    EXPECT_THAT(StepAndTake(), ElementsAre("level.Start", "level.Update", "level.LateUpdate"));
}

TEST_F(SceneTest, LoadSceneByNameOrIndexSwitchesScenes) {
    world.LoadScene("other");
    backend.Step();
    EXPECT_EQ(world.activeSceneName(), "other");
    EXPECT_EQ(world.FindByName("level"), nullptr);
    EXPECT_NE(world.FindByName("otherRoot"), nullptr);
    EXPECT_NE(world.FindByName("keeper"), nullptr);
    world.LoadScene(0);
    backend.Step();
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_EQ(world.FindByName("otherRoot"), nullptr);
    EXPECT_NE(world.FindByName("level"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    struct Case {
        const char* named;  ///< what the log line must name
        std::function<void()> load;
    };
    const Case cases[] = {
        {"index 5", [this] { world.LoadScene(5); }},
        {"index -1", [this] { world.LoadScene(-1); }},
        {"\"nowhere\"", [this] { world.LoadScene("nowhere"); }},
        {"index 7", [this] { world.LoadSceneNow(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const Ref<GameObject> level(world.FindByName("level"));
        Log::StartCapture();
        c.load();
        // LoadScene acts at the end of a frame, so a step is needed to show that the refused
        // request leaves nothing behind. The single log line covers both the call and the step.
        backend.Step();
        const std::vector<std::string> lines = Log::StopCapture();
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr(c.named));
        EXPECT_TRUE(level);
        EXPECT_EQ(builds, 1);
        EXPECT_EQ(world.activeSceneIndex(), 0);
    }
}

TEST_F(WorldTest, FindsSeeActiveObjectsOnlyInCreationOrder) {
    // Made first and then hidden, so a search that ignored the active state would return this
    // object in place of `shown`.
    GameObject& hidden = Make("target");
    hidden.tag = "Enemy";
    hidden.SetActive(false);
    GameObject& shown = Make("target");
    shown.tag = "Enemy";
    GameObject& offParent = Make("offParent");
    offParent.SetActive(false);
    Make("underOff", &offParent.transform()).tag = "Enemy";
    GameObject& second = Make("second");
    second.tag = "Enemy";

    EXPECT_EQ(world.FindByName("target"), &shown);
    EXPECT_EQ(world.FindByName("underOff"), nullptr);
    EXPECT_EQ(world.FindWithTag("Enemy"), &shown);
    EXPECT_THAT(world.FindAllWithTag("Enemy"), ElementsAre(&shown, &second));
    EXPECT_EQ(world.FindWithTag("Nobody"), nullptr);
    EXPECT_THAT(world.FindAllWithTag("Nobody"), ElementsAre());

    offParent.SetActive(true);
    EXPECT_NE(FindByName("underOff"), nullptr);
    EXPECT_THAT(FindAllWithTag("Enemy"), SizeIs(3));
    shown.SetActive(false);
    // With `shown` off, "underOff" is the oldest active enemy, as it was made before "second".
    EXPECT_EQ(FindWithTag("Enemy"), world.FindByName("underOff"));
}

}  // namespace
}  // namespace engine
