/*
 * Checks how the level manager's instruction calls drive the on-screen hint: the text and position
 * they write, the panel's fade and the endless scale pulse on the text. The fixture wires a small
 * scene and loads it in its constructor, so a test body starts with the level and UI managers
 * already reachable. Each test then makes its calls inside a frame, runs the backend's clock
 * forward and reads alpha and scale at chosen moments.
 */
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "game/ui/tutorial_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/flow/flow_fixture.hpp"

using namespace engine;

namespace {

// A canvas with the tutorial panel and its instruction text, which the LevelManager writes and moves.
class TutorialTest : public FlowTest {
protected:
    TutorialTest() {
        presetLevel = 1;
        // Has to be assigned before Load, which builds the scene with it; the lookup by name
        // counts on a LevelManager object being in the world already.
        addToScene = [](World& w) {
            LevelManager& level = *w.FindByName("LevelManager")->GetComponent<LevelManager>();
            level.totalMinion = 55;
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& panel = w.CreateObject("TutorialPanel", &canvas.transform());
            panel.AddComponent<RectTransform>();
            panel.AddComponent<CanvasGroup>();
            GameObject& text = w.CreateObject("Instruction", &panel.transform());
            level.textRect = text.AddComponent<RectTransform>();
            level.instructionText = text.AddComponent<Text>();
            TutorialPanel& tutorial = panel.AddComponent<TutorialPanel>();
            tutorial.instruction = level.instructionText;
            w.CreateObject("UIManager").AddComponent<UIManager>().tutorialPanel = tutorial;
        };
        Load();
    }

    LevelManager& Level() { return *LevelManager::instance; }
    TutorialPanel& Panel() { return *UIManager::instance->tutorialPanel; }
    float Alpha() { return Panel().group()->alpha; }
    float Scale() { return Level().textRect->transform().localScale().x; }
};

// The name becomes the suffix of the generated test, so it must be unique among the cases and hold
// only characters GoogleTest accepts in a test name.
struct InstructionCase {
    const char* name;
    std::function<void(LevelManager&)> show;
    const char* text;
    float y;
};

class InstructionTest : public TutorialTest, public testing::WithParamInterface<InstructionCase> {};

TEST_P(InstructionTest, WritesPlacesFadesInAndPulses) {
    // The fixture leaves the panel active, so this also proves that loading the scene is what
    // hides it.
    ASSERT_FALSE(Panel().gameObject().activeSelf()) << "hidden until an instruction is shown";
    InFrame([this] { GetParam().show(Level()); });
    EXPECT_EQ(Level().instructionText->text, GetParam().text);
    EXPECT_EQ(Level().textRect->anchoredPosition(), glm::vec2(0, GetParam().y));
    EXPECT_TRUE(Panel().gameObject().activeSelf());

    backend.RunFor(0.25f);
    // Strict bounds on both sides catch the fade midway: a jump straight to 1 would fail as much
    // as a fade that never began.
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    backend.RunFor(0.75f);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_NEAR(Scale(), 1.2f, 1e-3f) << "linear: halfway to 1.4 after one of its two seconds";
    backend.RunFor(1);
    EXPECT_NEAR(Scale(), 1.4f, 1e-3f);
    // A full cycle takes four seconds: 1 to 1.4 in two, back to 1 in the next two.
    backend.RunFor(2);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3f) << "and back again, for ever";
    backend.RunFor(1);
    EXPECT_NEAR(Scale(), 1.2f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Instructions, InstructionTest,
                         testing::Values(InstructionCase{"Tutorial", [](LevelManager& l) { l.Tutorial(); },
                                                         "PROTECT THE QUEEN!", -550},
                                         InstructionCase{"Tutorial2", [](LevelManager& l) { l.Tutorial2(); },
                                                         "KILL THE BOSS BEFORE REACH THE QUEEN!", -560}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, TheBossInstructionRestartsThePulseFromTheCurrentScale) {
    InFrame([this] { Level().Tutorial(); });
    backend.RunFor(1);
    ASSERT_NEAR(Scale(), 1.2f, 1e-3f);
    InFrame([this] { Level().Tutorial2(); });
    backend.RunFor(1);
    // Carrying on with the first pulse would give 1.4 here, and starting over from 1 would give
    // 1.2.
    EXPECT_NEAR(Scale(), 1.3f, 1e-3f) << "from 1.2 toward 1.4, over its two seconds";
    EXPECT_EQ(world.tweens().running(), 1u) << "one pulse, the panel's fade done";
}

TEST_F(TutorialTest, ClosingStopsThePulseWhereItIsAndFadesThePanelOut) {
    InFrame([this] { Level().Tutorial(); });
    backend.RunFor(1);
    InFrame([this] { Level().CloseTutorial(); });
    const float stopped = Scale();
    backend.RunFor(0.25f);
    EXPECT_TRUE(Panel().gameObject().activeSelf()) << "hidden only when the fade is done";
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    Past(0.25f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(Panel().gameObject().activeSelf());
    // Long enough to expose a pulse still running: from 1.2 it would have peaked at 1.4 and be on
    // its way down.
    backend.RunFor(2);
    EXPECT_FLOAT_EQ(Scale(), stopped);
}

}  // namespace
