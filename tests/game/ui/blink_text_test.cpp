/*
 * Runs one blinking label on a headless canvas in two modes, one that fades its alpha and one that
 * swells its scale. The fixture builds the label from the test parameter, and the tests then
 * advance time and compare the label with the values that parameter expects.
 */
#include "game/ui/blink_text.hpp"

#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

using namespace engine;

namespace {

// Expected values at the far end of a pulse. The property that a mode leaves alone is expected to
// stay at 1.
struct PulseCase {
    bool fadeOut;
    float alphaAtPeak;
    float scaleAtPeak;
};

class BlinkTextTest : public testing::TestWithParam<PulseCase> {
protected:
    BlinkTextTest() {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& label = world.CreateObject("TapToPlay", &canvas.transform());
        rect = &label.AddComponent<RectTransform>();
        // Starts at a corner, so that a move to the centre can be told from a pivot left
        // untouched.
        rect->SetPivot({0, 1});
        text = &label.AddComponent<Text>();
        label.AddComponent<BlinkText>().fadeOut = GetParam().fadeOut;
    }

    // Started in the first frame; its tween moves from the next.
    void After(float seconds) { backend.RunFor(seconds + backend.frameTime()); }

    World world;
    HeadlessBackend backend{world};
    RectTransform* rect = nullptr;
    Text* text = nullptr;
};

TEST_P(BlinkTextTest, PulsesBackAndForthForEver) {
    After(1);
    EXPECT_NEAR(text->color.a, GetParam().alphaAtPeak, 1e-4f);
    EXPECT_NEAR(rect->transform().localScale().x, GetParam().scaleAtPeak, 1e-4f);
    backend.RunFor(1);
    EXPECT_NEAR(text->color.a, 1, 1e-4f);
    EXPECT_NEAR(rect->transform().localScale().x, 1, 1e-4f);
    // A quarter of the two-second cycle lands midway between the ends: alpha 0.65 when fading from
    // 1 to 0.3, scale 1.1 when swelling to 1.2.
    backend.RunFor(0.5f);
    EXPECT_NEAR(text->color.a, (1 + GetParam().alphaAtPeak) / 2, 1e-4f) << "linear";
    EXPECT_NEAR(rect->transform().localScale().y, (1 + GetParam().scaleAtPeak) / 2, 1e-4f);
}

TEST_P(BlinkTextTest, OnlyTheSwellTurnsAboutTheCentre) {
    backend.Step();
    EXPECT_EQ(rect->pivot(), GetParam().fadeOut ? glm::vec2(0, 1) : glm::vec2(0.5f));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlinkTextTest,
                         testing::Values(PulseCase{true, 0.3f, 1.0f}, PulseCase{false, 1.0f, 1.2f}),
                         [](const auto& info) { return info.param.fadeOut ? "FadeOut" : "Swell"; });

}  // namespace
