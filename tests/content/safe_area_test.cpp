#include "content/safe_area.hpp"

#include <gtest/gtest.h>

#include "content_world.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

engine::Rect ScreenRect(ContentWorld& w, const char* name) {
    engine::GameObject* object = w.world.FindByName(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
}

// The top bar and the title keep off a notched phone's notch, the start button off its home bar; the countdown box
// and the money pill share one top and keep a gap between them on every screen.
TEST(SafeArea, TheInterfaceKeepsOffTheNotchAndTheHomeBar) {
    struct Case {
        glm::ivec2 screen;
        float notch;  // pixels kept free at the top
        float homeBar;
    };
    for (const Case c : {Case{{1080, 1920}, 0, 0}, Case{{1242, 2688}, 2688 * 0.05f, 2688 * 0.04f},
                         Case{{2048, 2732}, 0, 0}, Case{{768, 1024}, 0, 0}}) {  // a tablet; a landscape window's frame
        ContentWorld w;
        w.world.SetScreenSize(c.screen);
        w.world.ReloadScene();
        w.backend.Step();  // the reload lands at the end of this frame
        w.backend.Step();
        const float height = static_cast<float>(c.screen.y);
        const glm::vec2 shares = UnsafeShares(c.screen);
        EXPECT_FLOAT_EQ(shares.x * height, c.notch);
        EXPECT_FLOAT_EQ(shares.y * height, c.homeBar);
        EXPECT_LE(ScreenRect(w, "TitlePlate").max().y, height - c.notch - 10) << c.screen.y;
        EXPECT_LE(ScreenRect(w, "SettingsButton").max().y, height - c.notch - 10) << c.screen.y;
        EXPECT_GE(ScreenRect(w, "StartButton").min.y, c.homeBar + 10) << c.screen.y;

        ASSERT_TRUE(w.Press("StartButton"));
        w.backend.RunFor(0.6f);
        const engine::Rect money = ScreenRect(w, "MoneyPanel");
        const engine::Rect time = ScreenRect(w, "TimePanel");
        EXPECT_LE(money.max().y, height - c.notch - 10) << c.screen.y;
        EXPECT_NEAR(money.max().y, time.max().y, 1.0f) << c.screen.y << ": one common top";
        EXPECT_GE(money.min.x - time.max().x, 20.0f) << c.screen.y << ": a gap between the boxes";
    }
}

}  // namespace
}  // namespace content
