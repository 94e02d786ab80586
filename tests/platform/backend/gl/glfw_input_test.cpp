/*
 * Checks how raw GLFW events become game input: cursor coordinates turn into screen pixels, key
 * codes into the game's keys, and button events into a single pointer. The fixture hands events to
 * a GlfwInput built on an InputState, and the tests read the outcome from that InputState after
 * Sample(). GLFW measures y downwards from the window's top while the expected positions count
 * upwards from the bottom, so the expected values flip y as well as scaling it.
 */
#include "platform/backend/gl/glfw_input.hpp"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace engine::test {
namespace {

TEST(ToScreenPixels, TurnsWindowCoordinatesIntoFramebufferPixelsFromTheBottom) {
    struct Case {
        glm::dvec2 cursor;
        glm::ivec2 window;
        glm::ivec2 framebuffer;
        glm::vec2 screen;
    };
    // Each axis is scaled by framebuffer over window, then y is taken from the framebuffer's
    // height: {10.5, 0.25} doubles to {21, 0.5}, and 1920 - 0.5 gives 1919.5. A window of zero
    // size has no such ratio and must still give zero, not NaN.
    const Case cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0, 960}},
        {{540, 960}, {540, 960}, {540, 960}, {540, 0}},
        {{100, 200}, {540, 960}, {540, 960}, {100, 760}},
        // A high-DPI screen: twice as many pixels as window units.
        {{0, 0}, {540, 960}, {1080, 1920}, {0, 1920}},
        {{270, 480}, {540, 960}, {1080, 1920}, {540, 960}},
        {{10.5, 0.25}, {540, 960}, {1080, 1920}, {21, 1919.5f}},
        // A minimised window has no size.
        {{10, 10}, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 screen = ToScreenPixels(c.cursor, c.window, c.framebuffer);
        EXPECT_FLOAT_EQ(screen.x, c.screen.x) << c.cursor.x << ", " << c.cursor.y << " in " << c.window.x;
        EXPECT_FLOAT_EQ(screen.y, c.screen.y) << c.cursor.x << ", " << c.cursor.y << " in " << c.window.x;
    }
}

TEST(KeyFromGlfw, NamesTheKeysTheGameListensTo) {
    const std::pair<int, Key> keys[] = {
        {GLFW_KEY_SPACE, Key::Space}, {GLFW_KEY_A, Key::A},         {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_F11, Key::F11},     {GLFW_KEY_ENTER, Key::Enter}, {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_P, Key::P},
    };
    for (const auto& [code, key] : keys) EXPECT_EQ(KeyFromGlfw(code), key) << KeyName(key);
    // GLFW_KEY_UNKNOWN is -1, so the lookup has to cope with a negative code too.
    for (int other : {GLFW_KEY_B, GLFW_KEY_F10, GLFW_KEY_UNKNOWN}) EXPECT_FALSE(KeyFromGlfw(other)) << other;
}

// A 540 x 960 window on a screen of twice the pixel density.
class GlfwInputTest : public ::testing::Test {
protected:
    // Declared before glfw because members are constructed in declaration order and glfw is built
    // on it.
    InputState input;
    GlfwInput glfw{input};
    WindowGeometry geometry{{540, 960}, {1080, 1920}, FitScreenFrame({1080, 1920}, 0.75f)};
};

TEST_F(GlfwInputTest, ThePrimaryButtonIsThePointerInScreenPixels) {
    glfw.MouseButton(GLFW_MOUSE_BUTTON_1, GLFW_PRESS, {100, 300}, geometry);
    input.Sample();
    EXPECT_TRUE(input.pointerDown());
    // Two pixels a window unit: x is 100 * 2 = 200 and y is 1920 - 300 * 2 = 1320.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 1320));
    glfw.MouseButton(GLFW_MOUSE_BUTTON_1, GLFW_RELEASE, {110, 300}, geometry);
    input.Sample();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(220, 1320));
}

TEST_F(GlfwInputTest, OtherButtonsAreNotThePointer) {
    glfw.MouseButton(GLFW_MOUSE_BUTTON_2, GLFW_PRESS, {100, 300}, geometry);
    glfw.MouseButton(GLFW_MOUSE_BUTTON_3, GLFW_PRESS, {100, 300}, geometry);
    input.Sample();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(GlfwInputTest, CursorMovesCarryThePointerAlong) {
    glfw.MouseButton(GLFW_MOUSE_BUTTON_1, GLFW_PRESS, {0, 0}, geometry);
    glfw.CursorMoved({270, 480}, geometry);
    input.Sample();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(540, 960));
}

// Full screen on a 1280 x 1024 monitor: the game's 768 x 1024 frame in the middle, bars of 256 pixels either side.
TEST_F(GlfwInputTest, ALandscapeWindowTapsInItsFrameAndNotOnTheBars) {
    const WindowGeometry wide{{1280, 1024}, {1280, 1024}, FitScreenFrame({1280, 1024}, 0.75f)};
    struct Case {
        glm::dvec2 cursor;  ///< window coordinates, from the top-left
        bool taps;
        glm::vec2 screen;  ///< the frame's pixels, from the bottom-left
    };
    // The frame spans x from 256 to 1024, both edges included: 256 taps and 255 does not.
    // Positions are relative to the frame, so {300, 100} becomes 300 - 256 = 44 and 1024 - 100 =
    // 924.
    for (const Case c : {Case{{640, 512}, true, {384, 512}}, Case{{256, 1024}, true, {0, 0}},
                         Case{{1024, 0}, true, {768, 1024}}, Case{{300, 100}, true, {44, 924}},
                         Case{{100, 512}, false, {}}, Case{{255, 512}, false, {}}, Case{{1100, 10}, false, {}}}) {
        glfw.MouseButton(GLFW_MOUSE_BUTTON_1, GLFW_PRESS, c.cursor, wide);
        input.Sample();
        EXPECT_EQ(input.pointerDown(), c.taps) << c.cursor.x << ", " << c.cursor.y;
        if (c.taps) {
            EXPECT_EQ(input.pointerPosition(), c.screen) << c.cursor.x << ", " << c.cursor.y;
        }
        // Releasing in every case also leaves the pointer up before the next case presses it.
        glfw.MouseButton(GLFW_MOUSE_BUTTON_1, GLFW_RELEASE, c.cursor, wide);
        input.Sample();
        EXPECT_EQ(input.pointerUp(), c.taps) << c.cursor.x << ", " << c.cursor.y << ": a release goes with its press";
    }
    // A press in the frame that is let go over a bar is released there, so a held control lets go.
    glfw.MouseButton(GLFW_MOUSE_BUTTON_1, GLFW_PRESS, {640, 512}, wide);
    input.Sample();
    glfw.MouseButton(GLFW_MOUSE_BUTTON_1, GLFW_RELEASE, {50, 512}, wide);
    input.Sample();
    EXPECT_TRUE(input.pointerUp());
    // The position is not clamped to the frame: 50 - 256 = -206.
    EXPECT_EQ(input.pointerPosition(), glm::vec2(-206, 512));
}

TEST_F(GlfwInputTest, OnlyPressesOfListenedKeysAreQueued) {
    // A key is returned for a fresh press of a listened key; repeats, releases and unlistened keys
    // such as Q give nullopt.
    EXPECT_EQ(glfw.KeyChanged(GLFW_KEY_SPACE, GLFW_PRESS), Key::Space);
    EXPECT_EQ(glfw.KeyChanged(GLFW_KEY_A, GLFW_REPEAT), std::nullopt);
    EXPECT_EQ(glfw.KeyChanged(GLFW_KEY_ESCAPE, GLFW_RELEASE), std::nullopt);
    EXPECT_EQ(glfw.KeyChanged(GLFW_KEY_Q, GLFW_PRESS), std::nullopt);
    input.Sample();
    EXPECT_TRUE(input.keyDown(Key::Space));
    EXPECT_FALSE(input.keyDown(Key::A));
    EXPECT_FALSE(input.keyDown(Key::Escape));
}

}  // namespace
}  // namespace engine::test
