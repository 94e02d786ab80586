/*
 * Opens real windows and checks the size, mode and context they report and the screen size they
 * pass on to the world. The world learns the size when the window is constructed and again through
 * PollEvents, so a change made by GLFW shows only after polling. Where no window can be opened the
 * tests skip.
 */
#include "platform/backend/gl/glfw_window.hpp"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine::test {
namespace {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<GlfwWindow>(world, WindowOptions{{540, 960}, "test", false, false, 0});
        if (!window->isOpen())
            GTEST_SKIP() << "no window with an OpenGL ES 3.0 context could be made (is there a display?)";
    }

    World world;
    // Declared after the world it was given, so it is destroyed first.
    std::unique_ptr<GlfwWindow> window;
};

TEST_F(WindowTest, OpensPortraitAndGivesTheWorldItsPixelSize) {
    EXPECT_EQ(window->windowSize(), glm::ivec2(540, 960));
    const glm::ivec2 pixels = window->framebufferSize();
    EXPECT_GE(pixels.x, 540);
    // Compares the two shapes by cross multiplication, which stays exact in whole numbers. The
    // framebuffer may have more pixels than the window has units, so its size itself is not fixed.
    EXPECT_EQ(pixels.x * 960, pixels.y * 540) << "the framebuffer keeps the window's shape";
    EXPECT_EQ(world.screenSize(), pixels);
    window->PollEvents();
    EXPECT_EQ(world.screenSize(), pixels);
}

TEST_F(WindowTest, StartsRunningWithNoCloseRequestInWindowedMode) {
    // Delivers the events that opening the window may have raised; none of them may pause the game
    // or count as a request to close.
    window->PollEvents();
    EXPECT_FALSE(window->paused());
    EXPECT_FALSE(window->TakeCloseRequest());
    EXPECT_FALSE(window->fullScreen());
}

TEST_F(WindowTest, HasAnOpenGlEs3Context) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString gives null when no context is current, and a std::string must not be built from
    // null, so this check has to stop the test.
    ASSERT_NE(version, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and accepts any 3.x version.
    EXPECT_EQ(std::string(version).rfind("OpenGL ES 3.", 0), 0u) << version;
}

TEST_F(WindowTest, AResizeReachesTheWorldAtTheNextPoll) {
    // The GLFW handle is reached through the current context, which works because opening the
    // window made its context current.
    glfwSetWindowSize(glfwGetCurrentContext(), 300, 400);
    // A display may apply a new size some time after the request, so the loop polls up to 50
    // times. The further poll after it makes sure the world has been told before the sizes are
    // compared.
    for (int i = 0; i < 50 && window->windowSize() != glm::ivec2(300, 400); ++i) window->PollEvents();
    window->PollEvents();
    ASSERT_EQ(window->windowSize(), glm::ivec2(300, 400)) << "the display did not take the new size";
    EXPECT_EQ(world.screenSize(), window->framebufferSize());
}

// The windowed size has to be remembered across full screen, because the second toggle must bring
// back 540 x 960.
TEST_F(WindowTest, FullScreenTogglesBackToTheWindowedSize) {
    window->ToggleFullScreen();
    window->PollEvents();
    ASSERT_TRUE(window->fullScreen());
    EXPECT_EQ(world.screenSize(), window->framebufferSize());
    EXPECT_NE(window->windowSize(), glm::ivec2(540, 960));
    window->ToggleFullScreen();
    window->PollEvents();
    EXPECT_FALSE(window->fullScreen());
    EXPECT_EQ(window->windowSize(), glm::ivec2(540, 960));
}

// A window wider than the widest frame gives the world the frame's pixels, from its opening and after a resize.
TEST(FramedWindow, GivesTheWorldTheFramesPixelSize) {
    World world;
    WindowOptions options{{640, 512}, "landscape", false, false, 0};
    options.widestAspect = 0.75f;
    GlfwWindow window(world, options);
    if (!window.isOpen()) GTEST_SKIP() << "no window with an OpenGL ES 3.0 context could be made (is there a display?)";
    // The expected values come from the real framebuffer, so the test holds on any pixel density.
    // At one pixel a unit the frame is 512 * 3 / 4 = 384 wide and starts at (640 - 384) / 2 = 128.
    const glm::ivec2 pixels = window.framebufferSize();
    const ScreenFrame frame = window.frame();
    EXPECT_EQ(frame.window, pixels);
    EXPECT_EQ(frame.size, glm::ivec2(pixels.y * 3 / 4, pixels.y));
    EXPECT_EQ(frame.origin, glm::ivec2((pixels.x - frame.size.x) / 2, 0));
    EXPECT_EQ(world.screenSize(), frame.size);
    glfwSetWindowSize(glfwGetCurrentContext(), 300, 400);  // narrower than 3 : 4: the frame is the whole window
    for (int i = 0; i < 50 && window.windowSize() != glm::ivec2(300, 400); ++i) window.PollEvents();
    window.PollEvents();
    ASSERT_EQ(window.windowSize(), glm::ivec2(300, 400)) << "the display did not take the new size";
    EXPECT_EQ(world.screenSize(), window.framebufferSize());
    // 300 / 400 is exactly the 0.75 limit, so the frame needs no bars.
    EXPECT_TRUE(window.frame().fillsWindow());
}

TEST(TwoWindows, ClosingOneKeepsTheOtherWorking) {
    World world;
    auto first = std::make_unique<GlfwWindow>(world, WindowOptions{{64, 64}, "first", false, false, 0});
    if (!first->isOpen()) GTEST_SKIP() << "no window with an OpenGL ES 3.0 context could be made (is there a display?)";
    GlfwWindow second(world, WindowOptions{{32, 48}, "second", false, false, 0});
    // A failure here is an error and not a skip, since the first window has shown that the display
    // can open one.
    ASSERT_TRUE(second.isOpen());
    // Closing a window must not shut GLFW down while another is open; the calls below would fail
    // if it did.
    first.reset();
    // OpenGL calls go to the thread's current context, so the remaining window claims it before
    // glGetString is called.
    second.MakeContextCurrent();
    second.PollEvents();
    EXPECT_EQ(second.windowSize(), glm::ivec2(32, 48));
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
}

}  // namespace
}  // namespace engine::test
