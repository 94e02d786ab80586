#include "app/play/play_loop.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless_session.hpp"
#include "content/content.hpp"
#include "platform/backend/gl/glfw_window.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_system.hpp"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game's frame in a hidden window of the game's size, on the real scene.
class PlayLoopTest : public testing::Test {
protected:
    void SetUp() override {
        engine::WindowOptions options;
        options.visible = false;
        // With vsync off a frame does not wait for the display, so the tests run as fast as they
        // can.
        options.vsync = false;
        options.samples = 0;
        window = std::make_unique<engine::GlfwWindow>(world, options);
        // Skipping in SetUp also keeps the test body from running, which would otherwise use a
        // null loop.
        if (!window->isOpen()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made (is there a display?)";
        // The renderer needs the window's context to exist, and the loop in turn takes both by
        // reference, so this order matters.
        renderer = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(renderer->isReady());
        content::RegisterContent(world, {});
        world.LoadSceneNow(0);
        loop = std::make_unique<PlayLoop>(world, *window, *renderer, true);
    }
    void TearDown() override {
        // The members are destroyed after this, and the renderer can release its GL objects only
        // while the context is current.
        if (window) window->MakeContextCurrent();
    }

    // Frames at the display's pace from now on; false when one of them ended the loop.
    bool Frames(int count, bool windowPaused) {
        for (int i = 0; i < count; ++i) {
            // `now` lives on between calls, so a test can add a gap of its own before the next
            // frame.
            now += kFrame;
            if (!loop->Frame(now, windowPaused)) return false;
        }
        return true;
    }

    // Presses a control as a tap on it would.
    bool Press(const char* name) {
        engine::GameObject* object = world.FindByName(name);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && world.Get<engine::UiSystem>().PressButton(*button);
    }

    HeadlessStores stores;
    engine::World world;
    std::unique_ptr<engine::GlfwWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;  // released while the window's context lives
    std::unique_ptr<PlayLoop> loop;
    double now = 1000.0;
};

TEST_F(PlayLoopTest, RunsFramesOnTheRealClockWithoutAnError) {
    engine::Log::StartCapture();
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(loop->Frame());
    const std::vector<std::string> lines = engine::Log::StopCapture();
    EXPECT_EQ(world.clock().frameCount, 30u);
    EXPECT_GT(world.clock().time, 0.0);
    // The first of the 30 frames takes no time, which leaves 29 steps of at most kMaxFrameTime.
    EXPECT_LE(world.clock().time, 29 * kMaxFrameTime + 1e-6);
    // A line logged during the run, whatever it says, fails the test.
    for (const std::string& line : lines) ADD_FAILURE() << "logged: " << line;
    EXPECT_GT(renderer->stats().drawCalls, 0);
    EXPECT_FALSE(loop->overlay().asking());
}

TEST_F(PlayLoopTest, GameTimeStopsWhileTheWindowIsUnfocusedAndResumesWhereItWas) {
    ASSERT_TRUE(Frames(10, false));
    const double before = world.clock().time;
    EXPECT_NEAR(before, 9 * kFrame, 1e-4);  // the first frame has nothing to measure from
    EXPECT_FALSE(loop->gameTimeStopped());

    ASSERT_TRUE(Frames(60, true));
    now += 5.0;  // away for a while
    // One more paused frame takes in the five-second gap, so the first running frame afterwards
    // measures a single sixtieth.
    ASSERT_TRUE(Frames(1, true));
    EXPECT_DOUBLE_EQ(world.clock().time, before);
    EXPECT_TRUE(loop->gameTimeStopped());
    EXPECT_TRUE(loop->resting());
    // 10 running frames, 60 paused ones and the one after the gap make 71.
    EXPECT_EQ(world.clock().frameCount, 71u);  // the world still runs its frames, the picture stays live

    ASSERT_TRUE(Frames(1, false));
    EXPECT_NEAR(world.clock().time, before + kFrame, 1e-4);
    EXPECT_FALSE(loop->gameTimeStopped());
    EXPECT_FALSE(loop->resting());
}

TEST_F(PlayLoopTest, EscStopsGameTimeAndEscAgainEndsTheLoop) {
    ASSERT_TRUE(Frames(5, false));
    world.input().QueueKeyDown(engine::Key::Escape);
    ASSERT_TRUE(Frames(1, false));
    EXPECT_TRUE(loop->overlay().asking());
    // Read after the frame that took the Esc, because that frame may itself have moved time.
    const double asked = world.clock().time;
    ASSERT_TRUE(Frames(30, false));
    EXPECT_DOUBLE_EQ(world.clock().time, asked);
    EXPECT_TRUE(loop->gameTimeStopped());
    EXPECT_FALSE(loop->resting());  // the question answers at the display's pace

    world.input().QueueKeyDown(engine::Key::Enter);
    // The first frame takes in the answer, so by the second the question is gone and time can
    // move.
    ASSERT_TRUE(Frames(2, false));
    EXPECT_GT(world.clock().time, asked);

    world.input().QueueKeyDown(engine::Key::Escape);
    ASSERT_TRUE(Frames(1, false));
    world.input().QueueKeyDown(engine::Key::Escape);
    // The frame that receives the second Esc is the one that ends the loop, with no further frame
    // needed.
    EXPECT_FALSE(Frames(1, false));
    EXPECT_TRUE(loop->overlay().quitChosen());
}

// At x2 every shown frame plays two world frames of its length; the quit question and a pause still hold them all.
TEST_F(PlayLoopTest, AtX2EachShownFramePlaysTwoWorldFramesAndAPauseHoldsThem) {
    ASSERT_TRUE(Frames(2, false));
    ASSERT_TRUE(Press("StartButton"));
    ASSERT_TRUE(Frames(2, false));
    ASSERT_TRUE(Press("FastForwardButton"));
    double before = world.clock().time;
    ASSERT_TRUE(Frames(10, false));
    EXPECT_NEAR(world.clock().time, before + 20 * kFrame, 1e-4);

    world.input().QueueKeyDown(engine::Key::P);
    ASSERT_TRUE(Frames(1, false));
    before = world.clock().time;
    ASSERT_TRUE(Frames(30, false));
    EXPECT_DOUBLE_EQ(world.clock().time, before);
    EXPECT_TRUE(loop->gameTimeStopped());
    ASSERT_TRUE(Press("ResumeButton"));
    ASSERT_TRUE(Frames(1, false));
    EXPECT_NEAR(world.clock().time, before + 2 * kFrame, 1e-4);

    world.input().QueueKeyDown(engine::Key::Escape);
    ASSERT_TRUE(Frames(1, false));
    before = world.clock().time;
    ASSERT_TRUE(Frames(5, false));
    EXPECT_DOUBLE_EQ(world.clock().time, before) << "the quit question holds x2's second frame too";
}

}  // namespace
}  // namespace app
