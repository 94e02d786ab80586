#include "platform/core/screen_frame.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A window up to the widest shape is the frame; a wider one frames that shape, as tall as the window and centred.
TEST(ScreenFrame, FitsTheWidestShapeCentredInAWiderWindow) {
    struct Case {
        glm::ivec2 window;
        float widest;
        glm::ivec2 origin, size;
    };
    for (const Case c : {Case{{1080, 1920}, 0.75f, {0, 0}, {1080, 1920}},   // a phone
                         Case{{1536, 2048}, 0.75f, {0, 0}, {1536, 2048}},   // a tablet, exactly the widest
                         Case{{1280, 1024}, 0.75f, {256, 0}, {768, 1024}},  // full screen on a 5 : 4 monitor
                         Case{{1920, 1080}, 0.75f, {555, 0}, {810, 1080}},
                         Case{{1000, 1100}, 0.75f, {87, 0}, {825, 1100}},  // portrait, yet wider than 3 : 4
                         Case{{1920, 1080}, 0, {0, 0}, {1920, 1080}},      // no widest shape: the whole window
                         Case{{0, 0}, 0.75f, {0, 0}, {0, 0}}}) {           // minimised
        const ScreenFrame frame = FitScreenFrame(c.window, c.widest);
        EXPECT_EQ(frame.window, c.window);
        EXPECT_EQ(frame.origin, c.origin) << c.window.x << " x " << c.window.y;
        EXPECT_EQ(frame.size, c.size) << c.window.x << " x " << c.window.y;
        EXPECT_EQ(frame.fillsWindow(), c.size == c.window);
    }
}

// On a landscape window a pixel maps into the frame by its corner; the bars either side are outside it.
TEST(ScreenFrame, MapsWindowPixelsIntoTheFrameAndKnowsTheBars) {
    const ScreenFrame frame = FitScreenFrame({1280, 1024}, 0.75f);
    struct Case {
        glm::vec2 window;
        bool inside;
        glm::vec2 inFrame;
    };
    for (const Case c :
         {Case{{640, 512}, true, {384, 512}}, Case{{256, 0}, true, {0, 0}}, Case{{1024, 1024}, true, {768, 1024}},
          Case{{255.5f, 500}, false, {-0.5f, 500}}, Case{{1024.5f, 500}, false, {768.5f, 500}},
          Case{{10, 10}, false, {-246, 10}}, Case{{1270, 1000}, false, {1014, 1000}}}) {
        EXPECT_EQ(frame.Contains(c.window), c.inside) << c.window.x << ", " << c.window.y;
        EXPECT_EQ(frame.ToFrame(c.window), c.inFrame) << c.window.x << ", " << c.window.y;
    }
}

}  // namespace
}  // namespace engine
