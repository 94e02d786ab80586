/*
 * Runs the screenshot tool inside level 1's real scene and reads back the PNG it writes to a
 * temporary folder, then checks separately that drawing at another size leaves the world's screen
 * size alone. Begin must succeed before AddTool, which puts the tool into the player's world and
 * hands it that world's main camera.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "devtools/screen_shot_handler.hpp"
#include "platform/core/game_object.hpp"
#include "tests/render/game_picture.hpp"
#include "tests/render/png_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace app::test {
namespace {

namespace fs = std::filesystem;

bool GroundGreen(glm::vec4 c) { return c.g > c.r + 0.1f && c.g > c.b + 0.15f; }

// The screenshot tool in the real game's scene, drawing through the GPU.
class ScreenShotOnTheGpu : public GamePicture {
protected:
    ScreenShotHandler& AddTool() {
        ScreenShotHandler& tool = player->world().CreateObject("ScreenShots").AddComponent<ScreenShotHandler>();
        tool.cam = engine::Camera::main();
        tool.path = folder.string() + "/";
        return tool;
    }

    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
        return found;
    }

    TempFolder temp{"render-shot"};
    const fs::path folder = temp.path();
};

TEST_F(ScreenShotOnTheGpu, IPadWritesTheGameAt2048By2732AndKeepsThePresetSize) {
    if (!Begin(1)) GTEST_SKIP() << kNoContext;
    player->PlayTo(0.5);
    ScreenShotHandler& tool = AddTool();
    tool.device = DeviceInfo::iPad;
    ASSERT_TRUE(tool.TakeScreenShot());
    EXPECT_EQ(tool.width, 2048);
    EXPECT_EQ(tool.height, 2732);

    const std::vector<fs::path> written = Pictures();
    // The folder is new for this test, so a single entry must be the shot just taken.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".png");
    const engine::RenderTexture shot = ReadPng(written[0]);
    EXPECT_EQ(shot.width, 2048);
    EXPECT_EQ(shot.height, 2732);
    // The game is in it: the ground beside the bottom edge, clear of the start button.
    EXPECT_TRUE(GroundGreen(engine::test::PixelAt(shot, {60, 60})));

    // No size is set for custom here, so the tool must go on using the one iPad left in its width
    // and height.
    tool.device = DeviceInfo::custom;
    ASSERT_TRUE(tool.TakeScreenShot());
    EXPECT_EQ(tool.width, 2048);
    EXPECT_EQ(tool.height, 2732);
}

TEST_F(ScreenShotOnTheGpu, TheHiddenWindowLeavesTheWorldsScreenSizeAlone) {
    if (!Begin(1)) GTEST_SKIP() << kNoContext;
    EXPECT_EQ(player->world().screenSize(), glm::ivec2(kSimScreen));
    // Draws at a size unlike the sim's, so a renderer that passed its own size on to the world
    // would show in the next check.
    TakeAt(0.5, {540, 960});
    EXPECT_EQ(player->world().screenSize(), glm::ivec2(kSimScreen));
    EXPECT_EQ(picture.width, 540);
    // Four bytes a pixel, with no padding between rows.
    EXPECT_EQ(picture.rgba.size(), 540u * 960u * 4u);
}

}  // namespace
}  // namespace app::test
