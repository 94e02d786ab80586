#include "game/ui/ui_manager.hpp"

#include <functional>

#include "platform/ui/button.hpp"
#include "tests/game/ui/ui_fixture.hpp"

using namespace engine;

namespace {

struct PanelView {
    bool active;
    float alpha;
    bool operator==(const PanelView&) const = default;
};

PanelView View(const Panel& panel) { return {panel.gameObject().activeSelf(), panel.group()->alpha}; }

constexpr PanelView kShown{true, 1};
constexpr PanelView kHidden{false, 0};

TEST_F(UiTest, BeforeTheStartOnlyTheMainPanelIsVisible) {
    Load();
    EXPECT_EQ(View(*Ui().mainPanel), kShown);
    EXPECT_EQ(View(*Ui().gamePanel), kHidden);
    EXPECT_EQ(View(*Ui().endPanel), kHidden);
    EXPECT_EQ(View(*Ui().tutorialPanel), kHidden);
}

TEST_F(UiTest, TheStartButtonFadesTheGamePanelInAndTheMainPanelOut) {
    Load();
    InFrame([this] { Ui().mainPanel->OnPressStart(); });
    EXPECT_TRUE(Level().getTime);
    EXPECT_TRUE(Ui().gamePanel->gameObject().activeSelf()) << "shown at once, then faded in";
    backend.RunFor(0.25f);
    EXPECT_GT(Ui().gamePanel->group()->alpha, 0);
    EXPECT_LT(Ui().gamePanel->group()->alpha, 1);
    EXPECT_TRUE(Ui().mainPanel->gameObject().activeSelf()) << "hidden only when its fade is done";
    // The fades take half a second in all: 0.25 s ran above, and this takes them beyond the end,
    // where the main panel is also deactivated.
    Past(0.25f);
    EXPECT_EQ(View(*Ui().gamePanel), kShown);
    EXPECT_EQ(View(*Ui().mainPanel), kHidden);
}

// Once START is pressed its panel takes no more taps, though it is still seen while it fades: a tap there right
// after the start (on a build spot under the button) goes to what lies below, and cannot start the level again. Shown
// again, at once or by a fade, the panel takes taps as soon as it is seen.
TEST_F(UiTest, AFadingMainPanelLetsTapsThroughUntilItIsShownAgain) {
    int presses = 0;
    addToScene = [base = addToScene, &presses](World& w) {
        base(w);
        GameObject& start = w.CreateObject("StartButton", &w.FindByName("MainPanel")->transform());
        start.AddComponent<RectTransform>().SetSizeDelta({400, 200});
        start.AddComponent<Button>().onClick.AddListener([&presses] { ++presses; });
    };
    Load();
    // Down in one frame, up in the next.
    const auto tapStart = [this] {
        backend.Tap(glm::vec2(world.screenSize()) * 0.5f);
        backend.Step();
        backend.Step();
    };
    tapStart();
    ASSERT_EQ(presses, 1) << "a shown panel takes the tap";

    InFrame([this] { Ui().mainPanel->OnPressStart(); });
    backend.RunFor(0.1f);
    ASSERT_GT(Ui().mainPanel->group()->alpha, 0.5f) << "still seen";
    tapStart();
    EXPECT_EQ(presses, 1) << "the tap went through the fading panel";

    const std::function<void(MainPanel&)> showAgain[] = {[](MainPanel& p) { p.Active(true); },
                                                         [](MainPanel& p) { p.ActiveSmooth(true, 0.5f); }};
    for (const auto& show : showAgain) {
        InFrame([this] { Ui().mainPanel->ActiveSmooth(false, 0.5f); });
        Past(0.5f);
        ASSERT_FALSE(Ui().mainPanel->gameObject().activeSelf());
        const int before = presses;
        InFrame([this, &show] { show(*Ui().mainPanel); });
        backend.RunFor(0.1f);
        tapStart();
        EXPECT_EQ(presses, before + 1) << "shown again, it takes taps";
    }
}

// The parameter is true for a win and false for a loss.
class EndingTest : public UiTest, public testing::WithParamInterface<bool> {};

TEST_P(EndingTest, TheEndPanelShowsTheVariantOfTheEnding) {
    const bool won = GetParam();
    Load();
    InFrame([this] { Level().StartGame(); });
    Past(0.5f);
    InFrame([this, won] { won ? Level().Success() : Level().Fail(); });
    Past(0.5f);
    EXPECT_EQ(View(*Ui().endPanel), kShown);
    EXPECT_EQ(View(*Ui().gamePanel), kHidden);
    EXPECT_EQ(Ui().endPanel->success.self->gameObject().activeSelf(), won);
    EXPECT_EQ(Ui().endPanel->fail.self->gameObject().activeSelf(), !won);
}

// An instruction still up when the level is decided fades out with the game panel, its pulse stopped, whether the
// level was won or lost; with none up, the tutorial panel is left alone.
TEST_P(EndingTest, AnInstructionStillUpClosesWithTheLevel) {
    const bool won = GetParam();
    Load();
    InFrame([this] { Level().StartGame(); });
    Past(0.5f);
    InFrame([this] { Level().Tutorial2(); });
    Past(0.5f);
    ASSERT_EQ(View(*Ui().tutorialPanel), kShown);
    InFrame([this, won] { won ? Level().Success() : Level().Fail(); });
    Past(0.5f);
    EXPECT_EQ(View(*Ui().tutorialPanel), kHidden);
}

TEST_P(EndingTest, WithNoInstructionUpTheEndLeavesTheTutorialPanelAlone) {
    const bool won = GetParam();
    Load();
    InFrame([this] { Level().StartGame(); });
    Past(0.5f);
    InFrame([this, won] { won ? Level().Success() : Level().Fail(); });
    EXPECT_EQ(View(*Ui().tutorialPanel), kHidden);
    EXPECT_FALSE(world.tweens().IsTweening(Ui().tutorialPanel->group())) << "no fade of a panel that is not shown";
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, EndingTest, testing::Bool());

// The fade deactivates its panel only at its end. Success after 0.25 s stops it halfway, so that
// last step does not come and the panel stays active.
TEST_F(UiTest, AFadeOutCutShortBySuccessLeavesItsPanelActiveWhereItWas) {
    Load();
    InFrame([this] { Level().StartGame(); });
    backend.RunFor(0.25f);
    InFrame([this] { Level().Success(); });
    // Read straight after Success, so the comparison a second later proves that the alpha has
    // stopped moving.
    const float reached = Ui().mainPanel->group()->alpha;
    backend.RunFor(1);
    EXPECT_TRUE(Ui().mainPanel->gameObject().activeSelf());
    EXPECT_GT(reached, 0);
    EXPECT_FLOAT_EQ(Ui().mainPanel->group()->alpha, reached);
}

TEST_F(UiTest, TheFirstUiManagerKeepsTheInstance) {
    Load();
    UIManager* first = UIManager::instance.get();
    world.CreateObject("Second").AddComponent<UIManager>();
    EXPECT_EQ(UIManager::instance.get(), first);
}

TEST_F(UiTest, AReloadedSceneHandsTheInstanceToItsNewUiManager) {
    Load();
    world.ReloadScene();
    backend.Step();
    ASSERT_TRUE(UIManager::instance);
    backend.Step();
    EXPECT_EQ(View(*Ui().mainPanel), kShown) << "the new scene's panels, set up anew";
}

}  // namespace
