/*
 * Checks the board of jellies that hangs under the main camera once a level is won. Each test
 * builds a BoardWorld, which starts level 2, sets the money and empties the count of minions
 * without running another frame. The test's first step then judges the level, and what follows is
 * read from the board, its jellies and the end panel. Money of 400 wins and money of 0 loses.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content_world.hpp"
#include "device_screens.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/ui/end_panel.hpp"
#include "game/ui/ui_manager.hpp"
#include "game/waves/end_game_board.hpp"
#include "game/waves/jelly_controller.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/jelly_body.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

using engine::GameObject;

// Stops just short of the verdict, so a test can look at the board both before and after the frame
// that decides the level.
struct BoardWorld : ContentWorld {
    // A level 2 judged when the wave is used up, with money that wins it or not.
    explicit BoardWorld(int money) : ContentWorld(Options()) {
        backend.Step();
        // The board is still hidden here, so it is found by walking the camera's children and
        // asking each for the component.
        for (int i = 0; i < engine::Camera::main()->transform().childCount(); ++i)
            if (auto* found = engine::Camera::main()->transform().GetChild(i).gameObject().GetComponent<EndGameBoard>())
                board = found;
        EXPECT_TRUE(board);
        EXPECT_TRUE(Press("StartButton"));
        GameManager::instance->money = money;
        LevelManager::instance->totalMinion = 0;
    }
    // Static because its result is an argument to the base constructor, which runs before this
    // struct's own members exist.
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
    // The first step judges the level and shows the board; the jellies and pits are read only
    // after this second one.
    w.backend.Step();
    EXPECT_EQ(w.board->emptySlot, 6);
    // Fatal, so that front() below is never called on an empty list.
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
    const float damping = first.damping;
    // Both extremes start from the same value, so the range stays 0 unless the scale changes: a
    // swing from 0.98 to 1.01 gives 0.03 and passes.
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

// Where the meshes under an object fall on the screen: the bounds of their boxes' corners.
engine::Rect MeshesOnScreen(const engine::Camera& camera, const GameObject& root) {
    glm::vec2 low(1e9f), high(-1e9f);
    // A lambda cannot name itself, so it is handed in as self to walk the whole tree. The written
    // return type is needed because the recursive call comes before one could be deduced.
    const auto take = [&](const engine::Transform& t, const auto& self) -> void {
        if (const auto* renderer = t.gameObject().GetComponent<engine::MeshRenderer>(); renderer && renderer->mesh)
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of corner picks the low or high side of one axis: 5 is binary 101, so
                // it takes max x, min y and max z. All eight are projected because rotation and
                // perspective can make any of them the outermost.
                const engine::MeshBounds& box = renderer->mesh->bounds;
                const glm::vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                      corner & 4 ? box.max.z : box.min.z};
                const glm::vec2 at(camera.WorldToScreenPoint(t.TransformPoint(local)));
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
        for (const engine::Transform* child : t.children()) self(*child, self);
    };
    take(root.transform(), take);
    return {low, high - low};
}

// On every screen shape the board and its jellies lie wholly between the won level's band, with the title and what
// was banked, and the button: a tall phone's view once drew the band over the jellies.
TEST(EndBoard, HangsInFrontOfTheCameraBetweenTheBandAndTheButton) {
    for (const DeviceScreen& screen : DeviceScreens()) {
        SCOPED_TRACE(screen.name);
        BoardWorld w(400);
        // Set before the level is judged, so the board and panel first appear at this screen's
        // size.
        w.world.SetScreenSize(screen.size);
        w.backend.RunFor(1.0f);  // the title has dropped into place
        const EndPanelContainer& panel = UIManager::instance->endPanel->success;
        ASSERT_TRUE(panel.self->gameObject().activeInHierarchy());
        const engine::Transform* band = panel.self->transform().Find("Backdrop");
        ASSERT_NE(band, nullptr);
        const float bandBottom = band->gameObject().GetComponent<engine::RectTransform>()->screenRect().min.y;
        const float buttonTop = panel.continueButton->screenRect().max().y;
        const engine::Rect board = MeshesOnScreen(*engine::Camera::main(), w.board->gameObject());
        // Screen y grows upwards, so the board's top edge must be below the band's lowest y and
        // its bottom edge above the button's highest.
        EXPECT_LT(board.max().y, bandBottom) << "under the band";
        EXPECT_GT(board.min.y, buttonTop) << "over the button";
        EXPECT_GT(board.min.x, 0.0f);
        EXPECT_LT(board.max().x, static_cast<float>(screen.size.x));
    }
}

// However long the board shows, every jelly stays in its pit.
TEST(EndBoard, EveryJellyStaysInItsPitWhileTheBoardShows) {
    BoardWorld w(400);
    w.backend.Step();
    ASSERT_TRUE(w.board->gameObject().activeInHierarchy());
    // The largest offset of any jelly, sampled once a second over four minutes. The upper limit
    // therefore binds every jelly, while a single moving one satisfies the lower.
    float farthest = 0;
    for (int second = 0; second < 240; ++second) {
        w.backend.RunFor(1.0f);
        for (std::size_t i = 0; i < w.board->jellys.size(); ++i) {
            const glm::vec3 offset = w.board->jellys[i]->transform().localPosition();  // from its pit's centre
            farthest = std::max(farthest, glm::length(offset));
        }
    }
    EXPECT_LT(farthest, 0.35f) << "a jelly left its pit (radius 0.7)";
    EXPECT_GT(farthest, 0.05f) << "the jellies still glide";
}

TEST(EndBoard, ALostLevelLeavesItHidden) {
    BoardWorld w(0);
    w.backend.RunFor(0.5f);
    // Confirms the loss first; otherwise a level not yet judged would also leave the board hidden.
    ASSERT_TRUE(LevelManager::instance->isFail);
    EXPECT_FALSE(w.board->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace content
