#include "game/turrets/build_turret.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "game/turrets/build_panel.hpp"
#include "game/turrets/green_tower.hpp"
#include "game/waves/income_ui.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using namespace engine;

namespace {

// The camera looks straight down at the origin, so this middle pixel of the screen hits whatever
// is highest there: the spot, or the selection target over a turret.
constexpr glm::vec2 kCentre{540, 960};

// One build spot under a camera looking straight down, so that every tap lands on it (or on a selection target
// above a turret), a canvas with the build panel and its four children, and the build controller with a few
// slots and stand-in templates tagged as the turrets and effects are.
class BuildTest : public FlowTest {
protected:
    BuildTest() {
        for (const char* tag : {"RedTower", "PurpleTower"})
            world.resources().Register({tag, {0, 0, 0}, {1, 0, 0, 0}, glm::vec3(1), [tag](GameObject& root) {
                                            root.tag = tag;
                                        }});
        // The green turret is the real component, with its range display hidden as the builder leaves it.
        world.resources().Register({"GreenTower", {0, 0, 0}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                        root.tag = "GreenTower";
                                        GameObject& range = root.world().CreateObject("Range", &root.transform());
                                        range.SetActive(false);
                                        root.AddComponent<GreenTower>().range = range;
                                    }});
        world.resources().Register({"TurretSettings", {0, 0, 0}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                        root.tag = "TurretSettings";
                                        root.AddComponent<BoxCollider>().size = {2, 2, 2};
                                    }});
        // Each wreck carries its IncomeUI on a child object, which is where the raze test reads
        // the refund shown.
        for (const char* effect : {"RedDead", "PurpleDead", "GreenDead"})
            world.resources().Register({effect, {0, 0, 0}, {1, 0, 0, 0}, glm::vec3(1), [](GameObject& root) {
                                            root.world()
                                                .CreateObject("Income", &root.transform())
                                                .AddComponent<IncomeUI>();
                                        }});
        // The callback runs at each load and reads the slot count and addMore at that moment, so a
        // test can change them after construction as long as it does so before Play.
        addToScene = [this](World& w) { BuildScene(w); };
    }

    void BuildScene(World& w) {
        GameObject& camera = w.CreateObject("Main Camera");
        camera.transform().SetPosition({0, 30, 0});
        camera.transform().SetRotation(Euler(90, 0, 0));
        camera.AddComponent<Camera>().isMain = true;

        GameObject& spot = w.CreateObject("Spot");
        spot.tag = "tp";
        spot.AddComponent<BoxCollider>().size = {400, 0.6f, 400};

        GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& panel = w.CreateObject("BuildPanel", &canvas.transform());
        panel.AddComponent<RectTransform>();
        // The panel needs four children in this order: the first stays in the middle and the other
        // three fan out, and the tests address them by index.
        for (int i = 0; i < 4; ++i)
            w.CreateObject("Child " + std::to_string(i), &panel.transform()).AddComponent<RectTransform>();
        panel.SetActive(false);

        GameObject& manager = w.CreateObject("BuildManager");
        BuildTurret& build = manager.AddComponent<BuildTurret>();
        BuildPanel& costs = manager.AddComponent<BuildPanel>();
        costs.PurpleUI = Hidden(w, "PurpleUI");
        costs.GreenUI = Hidden(w, "GreenUI");
        costs.redCostText = w.CreateObject("RedCost").AddComponent<Text>();
        build.buildPaneL = panel;
        build.razePaneL = Hidden(w, "RazePanel");
        build.razeButton = Hidden(w, "RazeButton");
        build.ranges = Hidden(w, "Ranges");
        build.redTurret = w.resources().Load("RedTower");
        build.purpleTurret = w.resources().Load("PurpleTower");
        build.greenTurret = w.resources().Load("GreenTower");
        build.rayObject = w.resources().Load("TurretSettings");
        // The three lists are parallel: one index gives a slot's turret, the spot it stands on and
        // its selection target. They must therefore have the same size.
        build.turrets.resize(slots);
        build.area.resize(slots);
        build.rayTarget.resize(slots);

        LevelManager& level = *w.FindByName("LevelManager")->GetComponent<LevelManager>();
        for (const char* name : {"Hand0", "Hand1", "Hand2"}) level.hand.push_back(Hidden(w, name));
        level.totalMinion = 55;
        // Comes last so that the extra objects can attach to what is already there, such as the
        // canvas found by name.
        if (addMore) addMore(w);
    }

    static GameObject& Hidden(World& w, const char* name) {
        GameObject& object = w.CreateObject(name);
        object.SetActive(false);
        return object;
    }

    // The GameManager outlives a reload, so a second Play sets the level on the live one.
    void Play(int level, int money) {
        // Both ways of setting the level are needed: the preset serves the first load, when no
        // GameManager exists yet, and the assignment serves later ones. Money is set after Load,
        // when the instance is certain to be there.
        presetLevel = level;
        if (GameManager::instance) GameManager::instance->level = level;
        Load();
        GameManager::instance->money = money;
    }

    // A tap and the frame after it, when the pointer comes up again.
    void Tap(glm::vec2 point = kCentre) {
        backend.Tap(point);
        backend.Step();
        backend.Step();
    }

    // Opens the panel on the spot and builds with one of the panel's operations.
    void BuildWith(void (BuildTurret::*operation)()) {
        // Off centre on purpose: a turret at the origin has its selection target above it, and a
        // tap at the centre would select that instead of reaching the spot.
        Tap({200, 400});
        InFrame([operation] { (Build().*operation)(); });
    }

    GameObject* Spot() const { return Named("Spot").at(0); }
    static BuildTurret& Build() { return *BuildTurret::instance; }
    static int Money() { return GameManager::instance->money; }
    GameObject& Panel() { return *Build().buildPaneL; }
    // Matches the exact name and includes inactive objects, so Spot() still finds the spot while
    // it is hidden under a turret. Clones carry the suffix "(Clone)" in their names.
    std::vector<GameObject*> Named(const std::string& name) const {
        std::vector<GameObject*> found;
        for (const auto& object : world.objects())
            if (object->name == name) found.push_back(object.get());
        return found;
    }

    // The red button as the scene makes it: child 1 of the panel, with a face in its colour.
    static void AddRedFace(World& w) {
        GameObject& red = PanelChild(w, 1);
        red.AddComponent<Image>().color = kRedFace;
        w.FindByName("BuildManager")->GetComponent<BuildPanel>()->RedUI = red;
    }

    // The panel is hidden, and so out of the name lookup's reach.
    static GameObject& PanelChild(World& w, int i) {
        return w.FindByName("BuildManager")
            ->GetComponent<BuildTurret>()
            ->buildPaneL->transform()
            .GetChild(i)
            .gameObject();
    }

    static constexpr glm::vec4 kRedFace{0.9f, 0.2f, 0.2f, 1};
    int slots = 3;
    std::function<void(World&)> addMore;
};

// One row for each turret colour. The refund is a fifth of the cost: 50 / 5 = 10, 120 / 5 = 24 and
// 160 / 5 = 32.
struct ColourCase {
    const char* tag;
    void (BuildTurret::*build)();
    int cost;
    int refund;
    const char* wreck;
};
const ColourCase kColourCases[] = {
    {"RedTower", &BuildTurret::RedTurret, 50, 10, "RedDead"},
    {"PurpleTower", &BuildTurret::PurpleTurret, 120, 24, "PurpleDead"},
    {"GreenTower", &BuildTurret::GreenTurret, 160, 32, "GreenDead"},
};

// For red, 49 builds nothing and stays 49, then 50 builds and leaves 0. The second attempt needs
// no new tap because the refused one left the panel open. The operations are called directly, so
// green is built here at level 2 although the panel does not offer it there.
TEST_F(BuildTest, MoneyEqualToTheCostBuildsAndLeavesNothingWhileOneLessBuildsNothing) {
    for (const ColourCase& c : kColourCases) {
        SCOPED_TRACE(c.tag);
        Play(2, c.cost - 1);
        BuildWith(c.build);
        EXPECT_EQ(Money(), c.cost - 1);
        EXPECT_TRUE(Panel().activeSelf()) << "the panel stays open";
        EXPECT_TRUE(world.FindAllWithTag(c.tag).empty());

        GameManager::instance->money = c.cost;
        InFrame([&c] { (Build().*c.build)(); });
        EXPECT_EQ(Money(), 0);
        ASSERT_EQ(world.FindAllWithTag(c.tag).size(), 1u);
        EXPECT_EQ(Build().turrets[0].get(), world.FindWithTag(c.tag));
        EXPECT_EQ(Build().rayTarget[0].get(), world.FindWithTag("TurretSettings"));
        EXPECT_EQ(world.FindWithTag("TurretSettings")->transform().position(), glm::vec3(0, 4, 0));
        EXPECT_EQ(Build().area[0].get(), Spot());
        EXPECT_FALSE(Spot()->activeSelf()) << "the spot is hidden under its turret";
        EXPECT_FALSE(Panel().activeSelf());
    }
}

TEST_F(BuildTest, RazingRefundsAFifthOfTheCostAndLeavesTwoWrecksShowingTheRefund) {
    for (const ColourCase& c : kColourCases) {
        SCOPED_TRACE(c.tag);
        Play(4, c.cost);
        BuildWith(c.build);
        GameObject* turret = world.FindWithTag(c.tag);
        ASSERT_NE(turret, nullptr);
        // Weak handles are taken before the raze because they turn false once their object is
        // destroyed, whereas a raw pointer could not be tested afterwards.
        const Ref<GameObject> built(*turret);
        const Ref<GameObject> selection(Build().rayTarget[0].get());
        // No turret was selected by a tap, so this razes slot 0, the one just filled.
        InFrame([] { Build().RazeTower(); });
        EXPECT_EQ(Money(), c.refund);
        EXPECT_FALSE(built);
        EXPECT_FALSE(selection);
        EXPECT_TRUE(Spot()->activeSelf()) << "the spot can be built on again";
        const std::vector<GameObject*> wrecks = Named(std::string(c.wreck) + "(Clone)");
        ASSERT_EQ(wrecks.size(), 2u);
        for (GameObject* wreck : wrecks) {
            EXPECT_EQ(wreck->transform().position(), glm::vec3(0, 2, 0));
            EXPECT_EQ(wreck->transform().GetChild(0).gameObject().GetComponent<IncomeUI>()->amount, c.refund);
        }

        InFrame([] { Build().RazeTower(); });
        EXPECT_EQ(Money(), c.refund) << "an empty slot pays nothing";
        EXPECT_EQ(Named(std::string(c.wreck) + "(Clone)").size(), 2u);
    }
}

// Starting with 100, two red builds at 50 each leave 0, although the second finds no free slot.
// Its turret and selection target still appear in the world, but no slot refers to them.
TEST_F(BuildTest, WithEverySlotTakenABuildStillClonesAndChargesButFillsNoSlot) {
    slots = 1;
    Play(1, 100);
    BuildWith(&BuildTurret::RedTurret);
    // Building hides the spot, so it is shown again by hand to let the next tap land on it.
    Spot()->SetActive(true);
    BuildWith(&BuildTurret::RedTurret);
    EXPECT_EQ(Money(), 0);
    const std::vector<GameObject*> turrets = world.FindAllWithTag("RedTower");
    ASSERT_EQ(turrets.size(), 2u);
    EXPECT_EQ(world.FindAllWithTag("TurretSettings").size(), 2u);
    EXPECT_EQ(Build().turrets[0].get(), turrets[0]) << "the first keeps the only slot";

    // After a raze, the freed slot takes the next build.
    InFrame([] { Build().RazeTower(); });
    Spot()->SetActive(true);
    GameManager::instance->money = 50;
    BuildWith(&BuildTurret::RedTurret);
    backend.Step();
    ASSERT_TRUE(Build().turrets[0]);
    // The first turret is gone by now, so only the pointer to the second, which never had a slot,
    // may still be compared. The slot must hold a third turret, not that one.
    EXPECT_NE(Build().turrets[0].get(), turrets[1]);
}

TEST_F(BuildTest, ThePanelFansOutAwayFromTheNearerScreenEdge) {
    struct Row {
        float x;  ///< the panel's local x: the tap's pixel less half the 1080-pixel screen
        glm::vec2 child1, child2, child3;
    };
    // The rows pin the limits, which are inclusive. At 160 the panel counts as near the right edge
    // and children 1 and 2 go 350 to the left. At 159.9 it is still in the middle, with child 3 at
    // 250 to the right. At -160 it already counts as near the left edge, which moves only child 3,
    // to (350, 75).
    const Row rows[] = {
        {160, {-350, 75}, {-350, -75}, {0, 150}},
        {159.9f, {0, 150}, {0, -150}, {250, 0}},
        {-160, {0, 150}, {0, -150}, {350, 75}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        Play(2, 0);
        Tap({540 + row.x, 700});
        ASSERT_TRUE(Panel().activeSelf());
        EXPECT_FLOAT_EQ(Panel().transform().localPosition().x, row.x);
        // The children move to their places over time, and the exact comparisons below hold only
        // once that movement has ended.
        backend.RunFor(0.25f);
        const Transform& panel = Panel().transform();
        EXPECT_EQ(panel.GetChild(0).localPosition(), glm::vec3(0));
        EXPECT_EQ(glm::vec2(panel.GetChild(1).localPosition()), row.child1);
        EXPECT_EQ(glm::vec2(panel.GetChild(2).localPosition()), row.child2);
        EXPECT_EQ(glm::vec2(panel.GetChild(3).localPosition()), row.child3);

        // Another tap on a spot leaves the open panel where it is; closing gathers the children again.
        Tap({900, 1500});
        EXPECT_FLOAT_EQ(Panel().transform().localPosition().x, row.x);
        InFrame([] { Build().CloseUI(); });
        EXPECT_FALSE(Panel().activeSelf());
        // Checked straight after the closing frame, so the children have to be back in the middle
        // at once and not after an animation.
        for (int i = 1; i < 4; ++i) EXPECT_EQ(panel.GetChild(i).localPosition(), glm::vec3(0));
    }
}

TEST_F(BuildTest, TapsAreIgnoredOnceTheLevelIsDecided) {
    // Each outcome gets a fresh load, so the flag set for one does not carry over and hide a
    // failure in the other.
    for (bool won : {true, false}) {
        Play(2, 0);
        (won ? LevelManager::instance->isOver : LevelManager::instance->isFail) = true;
        Tap();
        EXPECT_FALSE(Panel().activeSelf()) << (won ? "won" : "lost");
    }
}

TEST_F(BuildTest, ATapOnAButtonIsNotAlsoATapOnTheWorld) {
    addMore = [](World& w) {
        GameObject& button = w.CreateObject("StartButton", &w.FindByName("Canvas")->transform());
        button.AddComponent<RectTransform>().SetSizeDelta({300, 300});
        button.AddComponent<Image>();
        button.AddComponent<Button>();
    };
    Play(2, 0);
    Tap(kCentre);
    EXPECT_FALSE(Panel().activeSelf()) << "the button took the tap";
    // The button is 300 high around the centre and so reaches 150 from it; 400 away is well clear.
    Tap(kCentre + glm::vec2(0, 400));
    EXPECT_TRUE(Panel().activeSelf()) << "beside the button the tap reaches the spot";
}

TEST_F(BuildTest, ASelectionTargetSelectsItsSlotAndShowsTheRazeButton) {
    Play(2, 200);
    BuildWith(&BuildTurret::RedTurret);
    // The first build hid the spot, so this tap opens nothing; the direct call still builds and
    // fills slot 1.
    BuildWith(&BuildTurret::RedTurret);
    backend.Step();
    ASSERT_EQ(world.FindAllWithTag("TurretSettings").size(), 2u);
    // Slot 1's turret and selection target stand beside slot 0's.
    Build().turrets[1]->transform().SetPosition({6, 0, 0});
    // Selection targets are 2 wide, so at x = 6 this one covers 5 to 7 and cannot be confused with
    // slot 0's, which covers -1 to 1.
    Build().rayTarget[1]->transform().SetPosition({6, 4, 0});
    Tap(glm::vec2(Camera::main()->WorldToScreenPoint({6, 4, 0})));
    EXPECT_TRUE(Build().razeButton->activeSelf());
    EXPECT_EQ(Build().selectedTurret, 1);
    InFrame([] { Build().Raze(); });
    EXPECT_FALSE(Build().razeButton->activeSelf());
    // Two red turrets took 100 of the 200, and razing one returns 10.
    EXPECT_EQ(Money(), 100 + 10);
    EXPECT_FALSE(Build().turrets[1]);
    EXPECT_TRUE(Build().turrets[0]);
}

TEST_F(BuildTest, SelectingATurretShowsItsRangeUntilATapElsewhereClosesIt) {
    addMore = [](World& w) {
        // The ground's top is at -1.5, below the spot's underside at -0.3, so a tap reaches it
        // only while the spot is hidden.
        GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition({0, -2, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};
    };
    Play(4, 160);
    BuildWith(&BuildTurret::GreenTurret);
    backend.Step();
    GreenTower* green = world.FindWithTag("GreenTower")->GetComponent<GreenTower>();
    ASSERT_NE(green, nullptr);
    const Ref<GameObject> range = green->range;
    EXPECT_EQ(green->cast, 1) << "set on start";
    // The second round checks that tapping a selected turret again keeps its range shown and does
    // not toggle it. Setting cast back to 1 in between makes the second zero a real result and not
    // a leftover.
    for (int tap = 0; tap < 2; ++tap) {
        Tap();  // onto the selection target above the turret
        EXPECT_TRUE(range->activeSelf());
        EXPECT_EQ(green->cast, 0) << "its next shot flies without a visible grow";
        green->cast = 1;
    }
    Tap({200, 400});  // the ground beside it (the spot is hidden under its turret)
    EXPECT_FALSE(range->activeSelf());

    // In raze mode a selection shows no range.
    Build().RazeMode = true;
    Tap();
    EXPECT_FALSE(range->activeSelf());
    EXPECT_TRUE(Build().razeButton->activeSelf());
}

// Follows the hints in order: the spot tap swaps hand 0 for hand 1 and ends the tutorial flag, and
// the red build hides hand 1. The timer gets a value other than zero before each build, so that
// reading 0 afterwards proves the cut.
TEST_F(BuildTest, LevelOneTutorialStepsThatBelongToBuilding) {
    Play(1, 100);
    LevelManager& level = *LevelManager::instance;
    level.onTutorial = true;
    level.hand[0]->SetActive(true);
    level.timer = 12;
    Tap();
    EXPECT_FALSE(level.hand[0]->activeSelf());
    EXPECT_TRUE(level.hand[1]->activeSelf());
    EXPECT_FALSE(level.onTutorial);

    InFrame([] { Build().RedTurret(); });
    EXPECT_FALSE(level.hand[1]->activeSelf());
    EXPECT_EQ(level.timer, 0) << "the countdown is cut";

    // Money of 100 after a red build arms the last step; the hint's hand goes with the next spot tap.
    Spot()->SetActive(true);
    GameManager::instance->money = 100;
    level.hand[2]->SetActive(true);
    backend.Step();
    level.timer = 5;
    Tap({200, 400});
    EXPECT_FALSE(level.hand[2]->activeSelf());
    InFrame([] { Build().RedTurret(); });
    EXPECT_EQ(level.timer, 0) << "every red build of level 1 cuts the countdown";
}

// A colour the money cannot pay for shows dimmed with its price in the warning colour, and as it was once the money
// covers it; money equal to the cost pays.
TEST_F(BuildTest, AColourTheMoneyCannotPayForShowsDimmedWithItsPriceInTheWarningColour) {
    addMore = AddRedFace;
    Play(1, 49);
    backend.Step();
    const BuildPanel& panel = *BuildPanel::instance;
    const Image& face = *panel.RedUI->GetComponent<Image>();
    EXPECT_EQ(face.color, glm::vec4(glm::vec3(kRedFace) * panel.dimmedShade, 1));
    EXPECT_EQ(panel.redCostText->color, panel.warningColor);
    EXPECT_NE(panel.warningColor, panel.priceColor);
    GameManager::instance->money = 50;
    backend.Step();
    EXPECT_EQ(face.color, kRedFace);
    EXPECT_EQ(panel.redCostText->color, panel.priceColor);
}

// A press that the money cannot pay for builds nothing, but the button shakes about its place, the phone gives its
// light buzz and the panel says so (the scene plays a sound on it). A press while the panel still fans out lands the
// button first, so that it shakes about its fanned-out place.
TEST_F(BuildTest, APressTheMoneyCannotPayForShakesTheButtonAndBuzzesButBuildsNothing) {
    addMore = AddRedFace;
    Play(2, 40);
    int refused = 0;
    BuildPanel::instance->refusedEvent.AddListener([&refused] { ++refused; });
    Tap({200, 400});
    backend.RunFor(0.25f);
    const Transform& red = Panel().transform().GetChild(1);
    const glm::vec3 place = red.localPosition();
    ASSERT_EQ(place, glm::vec3(0, 150, 0)) << "the left edge's fan";
    vibration->calls.clear();
    InFrame([] { Build().RedTurret(); });
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(vibration->calls, (std::vector<VibrationCall>{{false, 25}}));
    float reach = 0;
    for (int frame = 0; frame < 30; ++frame) {
        backend.Step();
        reach = std::max(reach, std::abs(red.localPosition().x - place.x));
        EXPECT_FLOAT_EQ(red.localPosition().y, place.y);
    }
    EXPECT_GT(reach, 5) << "a visible shake";
    EXPECT_LE(reach, 20);
    Past(0.35f);
    EXPECT_EQ(red.localPosition(), place);
    EXPECT_EQ(Money(), 40);
    EXPECT_TRUE(world.FindAllWithTag("RedTower").empty());
    EXPECT_TRUE(Panel().activeSelf()) << "the panel stays open";

    InFrame([] { Build().CloseUI(); });
    Tap({200, 400});
    InFrame([] { Build().RedTurret(); });
    Past(0.4f);
    EXPECT_EQ(red.localPosition(), place);
    EXPECT_EQ(refused, 2);
}

// The selection is kept until the next one, and only Raze hides the button: while it shows, the selected turret is
// marked and the button says what razing it pays back.
TEST_F(BuildTest, WhileTheRazeButtonShowsTheSelectedTurretIsMarkedAndItsRefundShown) {
    addMore = [](World& w) {
        BuildTurret& build = *w.FindByName("BuildManager")->GetComponent<BuildTurret>();
        build.selectionMark = Hidden(w, "SelectionMark");
        build.razeButtonText = w.CreateObject("RazeText").AddComponent<Text>();
    };
    Play(4, 200);
    BuildWith(&BuildTurret::RedTurret);
    Spot()->SetActive(true);
    BuildWith(&BuildTurret::PurpleTurret);
    backend.Step();
    const GameObject& mark = *Build().selectionMark;
    EXPECT_FALSE(mark.activeSelf()) << "nothing selected yet";
    Build().turrets[1]->transform().SetPosition({6, 0, 0});
    Build().rayTarget[1]->transform().SetPosition({6, 4, 0});
    const struct {
        const char* what;
        glm::vec3 tap;
        glm::vec3 marked;
        const char* label;
    } steps[] = {
        {"the purple turret selected", {6, 4, 0}, {6, 0, 0}, "RAZE +24"},
        {"a tap elsewhere keeps it", {-20, 0, 20}, {6, 0, 0}, "RAZE +24"},
        {"the red turret selected", {0, 4, 0}, {0, 0, 0}, "RAZE +10"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        Tap(glm::vec2(Camera::main()->WorldToScreenPoint(step.tap)));
        EXPECT_TRUE(Build().razeButton->activeSelf());
        EXPECT_TRUE(mark.activeSelf());
        EXPECT_EQ(mark.transform().position(), step.marked);
        EXPECT_EQ(Build().razeButtonText->text, step.label);
    }
    InFrame([] { Build().Raze(); });
    backend.Step();
    EXPECT_FALSE(Build().razeButton->activeSelf());
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_EQ(Build().razeButtonText->text, "RAZE");

    // A selected turret that goes some other way takes its mark with it.
    Tap(glm::vec2(Camera::main()->WorldToScreenPoint({6, 4, 0})));
    ASSERT_TRUE(mark.activeSelf());
    Destroy(*Build().turrets[1]);
    backend.Step();
    backend.Step();
    EXPECT_FALSE(mark.activeSelf());
}

// Once the level is decided, won or lost, its controls stop: the open panel, the raze button, the range and the mark
// go, and neither a build nor a raze changes the money any more.
TEST_F(BuildTest, OnceTheLevelIsDecidedItsControlsAreGoneAndChangeNoMoney) {
    addMore = [](World& w) {
        w.FindByName("BuildManager")->GetComponent<BuildTurret>()->selectionMark = Hidden(w, "SelectionMark");
    };
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Play(4, 400);
        BuildWith(&BuildTurret::GreenTurret);
        Tap();  // selects it: its range and the raze button show
        const Ref<GameObject> range = world.FindWithTag("GreenTower")->GetComponent<GreenTower>()->range;
        ASSERT_TRUE(range->activeSelf());
        ASSERT_TRUE(Build().selectionMark->activeSelf());
        Spot()->SetActive(true);
        Tap({200, 400});
        ASSERT_TRUE(Panel().activeSelf());
        InFrame([won] { won ? LevelManager::instance->Success() : LevelManager::instance->Fail(); });
        backend.Step();
        EXPECT_FALSE(Panel().activeSelf());
        EXPECT_FALSE(Build().razeButton->activeSelf());
        EXPECT_FALSE(Build().selectionMark->activeSelf());
        EXPECT_FALSE(range->activeSelf());
        const int decided = Money();
        InFrame([] {
            Build().RedTurret();
            Build().Raze();
            Build().RazeTower();
        });
        EXPECT_EQ(Money(), decided);
        EXPECT_EQ(world.FindAllWithTag("GreenTower").size(), 1u);
        EXPECT_TRUE(world.FindAllWithTag("RedTower").empty());
    }
}

// Opened under the top bar, the panel drops just far enough that its fanned-out children keep below the bar; opened
// lower, it stays at the tap.
TEST_F(BuildTest, ThePanelOpensBelowWhatItKeepsClearOf) {
    addMore = [](World& w) {
        GameObject& bar = w.CreateObject("TopBar", &w.FindByName("Canvas")->transform());
        auto& rect = bar.AddComponent<RectTransform>();
        rect.SetSizeDelta({1080, 160});
        rect.SetAnchoredPosition({0, 880});  // from 1760 to the screen's top
        w.FindByName("BuildManager")->GetComponent<BuildTurret>()->keepClear.emplace_back(rect);
        for (int i = 0; i < 4; ++i) PanelChild(w, i).GetComponent<RectTransform>()->SetSizeDelta({130, 130});
    };
    const struct {
        float tapY;
        float placeY;  // where the panel opens
    } cases[] = {
        {1000, 1000},
        {1700, 1760 - 12 - 65 - 150},  // the middle row's highest child goes up 150
        {1900, 1760 - 12 - 65 - 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapY);
        Play(2, 0);
        Tap({540, c.tapY});
        ASSERT_TRUE(Panel().activeSelf());
        EXPECT_NEAR(Panel().transform().position().y, c.placeY, 1e-3f);
        EXPECT_FLOAT_EQ(Panel().transform().position().x, 540) << "the fan's row is the tap's";
    }
}

// What it keeps clear of keeps the panel down only where it shows over the fanned-out panel's width: a column down
// the screen's left side drops a panel opened beside it, not one opened in the middle, which keeps below the bar, nor
// one opened beside it while it is hidden.
TEST_F(BuildTest, ThePanelKeepsClearOnlyOfWhatShowsOverItsWidth) {
    addMore = [](World& w) {
        auto& build = *w.FindByName("BuildManager")->GetComponent<BuildTurret>();
        for (const auto& [name, size, at] : {std::tuple{"Column", glm::vec2(100, 720), glm::vec2(-490, 600)},
                                             std::tuple{"Bar", glm::vec2(700, 160), glm::vec2(190, 880)}}) {
            auto& rect = w.CreateObject(name, &w.FindByName("Canvas")->transform()).AddComponent<RectTransform>();
            rect.SetSizeDelta(size);  // the column from x 0 to 100 and from y 1200 up, the bar from x 380 to the right
            rect.SetAnchoredPosition(at);
            build.keepClear.emplace_back(rect);
        }
        for (int i = 0; i < 4; ++i) PanelChild(w, i).GetComponent<RectTransform>()->SetSizeDelta({130, 130});
    };
    const struct {
        glm::vec2 tap;
        bool columnShown;
        float placeY;  // where the panel opens
    } cases[] = {
        {{540, 1700}, true, 1760 - 12 - 65 - 150},   // the middle's fan, x 475 to 855: under the bar alone
        {{150, 1700}, true, 1200 - 12 - 65 - 150},   // the left edge's, x 85 to 565: beside the column too
        {{150, 900}, true, 900},                     // low enough to fan out below the column
        {{150, 1700}, false, 1760 - 12 - 65 - 150},  // beside the hidden column, under the bar alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tap.x << ", " << c.tap.y << (c.columnShown ? "" : ", column hidden"));
        Play(2, 0);
        Named("Column").at(0)->SetActive(c.columnShown);
        Tap(c.tap);
        ASSERT_TRUE(Panel().activeSelf());
        EXPECT_NEAR(Panel().transform().position().y, c.placeY, 1e-3f);
    }
}

TEST_F(BuildTest, TheOfferFollowsTheLayoutAndTheCostsShowInGold) {
    struct Offer {
        int level;
        bool purple, green;
    };
    // The offer does not simply grow with the level: green is there at 4, 7 and 8 but missing at 6
    // and 9. Money is 0 throughout, so what is offered does not depend on what can be paid.
    for (const Offer& o : {Offer{1, false, false}, Offer{2, true, false}, Offer{3, true, false},
                           Offer{4, true, true}, Offer{6, true, false}, Offer{7, true, true}, Offer{8, true, true},
                           Offer{9, true, false}}) {
        SCOPED_TRACE(o.level);
        Play(o.level, 0);
        const BuildPanel& panel = *BuildPanel::instance;
        EXPECT_EQ(panel.PurpleUI->activeSelf(), o.purple);
        EXPECT_EQ(panel.GreenUI->activeSelf(), o.green);
        // The cost text is checked only after a frame, while the offer is already right when the
        // load ends.
        backend.Step();
        EXPECT_EQ(panel.redCostText->text, "50G");
    }
}

}  // namespace
