/*
 * Plays level 2 to an immediate verdict and checks the board of jellies that a win reveals under
 * the camera. BoardWorld brings the scene to the brink: it starts the level, sets the money and
 * empties the wave, so the next step of the backend decides between won and lost. The tests then
 * step or run the backend and read the board, its jellies and the end panel. Frames matter here,
 * because the verdict and the filled board are looked at after different steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content_world.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/end_game_board.hpp"
#include "game/waves/jelly_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/jelly_body.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;

// The order is fixed: one step lets the scene start, the button starts the level, and the money is
// set after that so the start cannot replace it. The verdict is left to the test's own first step,
// which lets a test look at the board before it shows.
struct BoardWorld : ContentWorld {
    // A level 2 judged when the wave is used up, with money that wins it or not.
    explicit BoardWorld(int money) : ContentWorld(Options()) {
        backend.Step();
        // The search covers the camera's direct children, so the board must hang right under the
        // camera to be found.
        for (int i = 0; i < engine::Camera::main()->transform().childCount(); ++i)
            if (auto* found = engine::Camera::main()->transform().GetChild(i).gameObject().GetComponent<EndGameBoard>())
                board = found;
        EXPECT_TRUE(board);
        EXPECT_TRUE(Press("StartButton"));
        GameManager::instance->money = money;
        LevelManager::instance->totalMinion = 0;
    }
    // Static because it runs as an argument to the base constructor, before the members of
    // BoardWorld exist. Level 2 is chosen since level 1 sets its own starting money.
    static ContentOptions Options() {
        ContentOptions options;
        options.level = 2;
        return options;
    }

    engine::Ref<EndGameBoard> board;
};

TEST(EndBoard, AWonLevelShowsTheBoardWithItsJelliesWobbling) {
    BoardWorld w(400);
    EXPECT_FALSE(w.board->gameObject().activeInHierarchy());
    w.backend.Step();
    ASSERT_TRUE(LevelManager::instance->isOver);
    EXPECT_TRUE(w.board->gameObject().activeInHierarchy());
    // The verdict step shows the board; one more step passes before its jellies are read.
    w.backend.Step();
    EXPECT_EQ(w.board->emptySlot, 6);
    ASSERT_GE(w.board->jellys.size(), 3u);
    ASSERT_LE(w.board->jellys.size(), 6u);
    EXPECT_EQ(w.board->pits.size(), w.board->jellys.size());

    for (const auto& jelly : w.board->jellys) {
        ASSERT_TRUE(jelly);
        const auto* controller = jelly->GetComponent<JellyController>();
        const auto* body = jelly->GetComponent<engine::JellyBody>();
        ASSERT_TRUE(controller && body);
        EXPECT_GT(controller->speed, 0.0f);
        EXPECT_LT(controller->speed, 0.2f);
        EXPECT_GE(controller->duration, 1.0f);
        EXPECT_LE(controller->duration, 2.0f);
    }
    // The pulse runs although the won level killed every tween: the jellies started after it.
    const engine::JellyBody& first = *w.board->jellys.front()->GetComponent<engine::JellyBody>();
    // Copied before the run, so the later comparison shows that the damping itself moved and not
    // just the shape.
    const float damping = first.damping;
    float lowest = first.deformScale().y;
    float highest = lowest;
    for (int frame = 0; frame < 60; ++frame) {
        w.backend.Step();
        lowest = std::min(lowest, first.deformScale().y);
        highest = std::max(highest, first.deformScale().y);
    }
    EXPECT_NE(first.damping, damping);
    EXPECT_GT(highest - lowest, 0.02f) << "a win wobbles";
}

TEST(EndBoard, HangsInFrontOfTheCameraBetweenTheTitleAndTheButton) {
    BoardWorld w(400);
    w.backend.RunFor(1.0f);  // the title has dropped into place
    const EndPanelContainer& panel = UIManager::instance->endPanel->success;
    ASSERT_TRUE(panel.self->gameObject().activeInHierarchy());
    // Both the title and the button are measured in screen pixels with y upwards, so the gap runs
    // from the button's max y to the title's min y.
    const float titleBottom = panel.title->screenRect().min.y;
    const float buttonTop = panel.continueButton->screenRect().max().y;
    const glm::vec2 screen(w.world.screenSize());
    for (const auto& jelly : w.board->jellys) {
        const glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(jelly->transform().position());
        EXPECT_GT(at.z, 0.0f);
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, screen.x);
        EXPECT_LT(at.y, titleBottom);
        EXPECT_GT(at.y, buttonTop);
    }
}

// However long the board shows, every jelly stays in its pit.
TEST(EndBoard, EveryJellyStaysInItsPitWhileTheBoardShows) {
    BoardWorld w(400);
    w.backend.Step();
    ASSERT_TRUE(w.board->gameObject().activeInHierarchy());
    // Holds the largest offset over every jelly and every one-second sample, so a single excursion
    // at a sample fails the test.
    float farthest = 0;
    for (int second = 0; second < 240; ++second) {
        w.backend.RunFor(1.0f);
        for (std::size_t i = 0; i < w.board->jellys.size(); ++i) {
            const glm::vec3 offset = w.board->jellys[i]->transform().localPosition();  // from its pit's centre
            farthest = std::max(farthest, glm::length(offset));
        }
    }
    EXPECT_LT(farthest, 0.35f) << "a jelly left its pit (radius 0.7)";
    // The lower bound keeps jellies that stand still from passing the test above.
    EXPECT_GT(farthest, 0.05f) << "the jellies still glide";
}

TEST(EndBoard, ALostLevelLeavesItHidden) {
    // With no money the level is lost. The failure is asserted first, so that a level still
    // undecided cannot explain the hidden board.
    BoardWorld w(0);
    w.backend.RunFor(0.5f);
    ASSERT_TRUE(LevelManager::instance->isFail);
    EXPECT_FALSE(w.board->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace content
