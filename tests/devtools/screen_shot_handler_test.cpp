/*
 * Takes screenshots through ScreenShotHandler in a headless world and checks the PNG files it
 * leaves in a temporary folder. The fixture hooks a fake off-screen renderer into the world's
 * RenderRegistry; it fills the target with one value and notes which camera and target it was
 * given. Tests then set a size or a device preset, trigger a shot by call or by key, and read the
 * picture's size back from the file itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devtools/screen_shot_handler.hpp"
#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_registry.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;

namespace {

// Width and height from a PNG file's header.
glm::ivec2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed first, so a file too short to hold the header gives a wrong size instead of stray
    // bytes.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers are big-endian, with width at byte 16 and height at byte 20. A width of 2048 is
    // stored as 0, 0, 8, 0, and 8 << 8 gives 2048.
    auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {word(16), word(20)};
}

class ScreenShotTest : public testing::Test {
protected:
    void SetUp() override {
        auto& cameraObject = world_.CreateObject("Camera");
        camera_ = &cameraObject.AddComponent<Camera>();
        auto& tool = world_.CreateObject("Shots");
        handler_ = &tool.AddComponent<ScreenShotHandler>();
        handler_->cam = *camera_;
        handler_->path = folder_.string() + "/";
        // A stand-in for the GPU: fills the target, remembering what it was asked to draw.
        world_.Get<RenderRegistry>().SetOffscreenRender([this](Camera& camera, RenderTexture& target) {
            renderedFrom_ = &camera;
            // Noted during the draw, because the camera is pointed back at the screen before
            // TakeScreenShot returns.
            targetWhileDrawing_ = camera.targetTexture.get();
            // Four bytes a pixel, so a 64 by 32 target needs 8192.
            target.rgba.assign(static_cast<std::size_t>(target.width * target.height) * 4, 200);
            return true;
        });
    }

    std::vector<std::filesystem::path> Pictures() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) found.push_back(entry.path());
        return found;
    }

    // The order of these members matters: folder_ is read from temp_ and backend_ is built on
    // world_, so each must follow what it uses.
    TempFolder temp_{"shot"};
    const std::filesystem::path folder_ = temp_.path();
    World world_;
    HeadlessBackend backend_{world_};
    Camera* camera_ = nullptr;
    ScreenShotHandler* handler_ = nullptr;
    Camera* renderedFrom_ = nullptr;
    RenderTexture* targetWhileDrawing_ = nullptr;
};

TEST_F(ScreenShotTest, IPadPresetWritesItsSizeAndKeepsIt) {
    handler_->device = DeviceInfo::iPad;
    ASSERT_TRUE(handler_->TakeScreenShot());
    EXPECT_EQ(2048, handler_->width);
    EXPECT_EQ(2732, handler_->height);
    EXPECT_EQ(camera_, renderedFrom_);
    EXPECT_NE(nullptr, targetWhileDrawing_) << "drawn into an off-screen target";
    EXPECT_EQ(nullptr, camera_->targetTexture) << "pointed back at the screen";
    const auto pictures = Pictures();
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ(glm::ivec2(2048, 2732), PngSize(pictures[0]));

    // File names go down to the second only, so this shot may replace the first one. The files are
    // therefore counted before it.
    handler_->device = DeviceInfo::custom;
    ASSERT_TRUE(handler_->TakeScreenShot());
    EXPECT_EQ(2048, handler_->width) << "custom uses the values the preset left";
}

TEST_F(ScreenShotTest, TheKeyTakesAPictureAndTheNameIsTheTimeOfDay) {
    handler_->width = 64;
    handler_->height = 32;
    backend_.PressKey(Key::Space);
    backend_.Step();
    const auto pictures = Pictures();
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ(glm::ivec2(64, 32), PngSize(pictures[0]));
    // Eight characters of time and four of ".png" make 12.
    EXPECT_EQ(12u, pictures[0].filename().string().size()) << pictures[0];

    std::tm evening{};
    evening.tm_hour = 21;
    evening.tm_min = 3;
    evening.tm_sec = 7;
    EXPECT_EQ("21-03-07.png", ScreenShotHandler::ImageName(evening));
}

TEST_F(ScreenShotTest, AnUnwritableFolderOrNoRendererWritesNothingAndGoesOn) {
    handler_->width = handler_->height = 8;
    // Appending an empty part ends the path with a separator, as in the fixture's own path. The
    // folder itself is never created.
    handler_->path = (folder_ / "missing" / "").string();
    EXPECT_FALSE(handler_->TakeScreenShot());
    // The folder is made good again while the renderer is taken away, so each failure is tested
    // alone.
    world_.Get<RenderRegistry>().SetOffscreenRender(nullptr);
    handler_->path = folder_.string() + "/";
    EXPECT_FALSE(handler_->TakeScreenShot());
    EXPECT_TRUE(Pictures().empty());
}

}  // namespace
