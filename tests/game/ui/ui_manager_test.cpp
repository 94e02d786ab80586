#include "game/ui/ui_manager.hpp"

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
    Past(0.25f);
    EXPECT_EQ(View(*Ui().gamePanel), kShown);
    EXPECT_EQ(View(*Ui().mainPanel), kHidden);
}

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

TEST_F(UiTest, AFadeOutCutShortBySuccessLeavesItsPanelActiveWhereItWas) {
    Load();
    InFrame([this] { Level().StartGame(); });
    backend.RunFor(0.25f);
    InFrame([this] { Level().Success(); });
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
