/*
 * Starts tweens on the components of a UI element, runs the world for longer than they last and
 * checks the values they leave. A tween moves on only while the backend runs frames. Other tests
 * stop tweens early, by killing their target or destroying the object.
 */
#include "platform/ui/ui_tweens.hpp"

#include <gtest/gtest.h>

#include "platform/core/transform_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

// The group, image and text sit on the same object as rect, so tweens on different components of
// one object run side by side.
class UiTweensTest : public UiFixture {
protected:
    RectTransform& rect = Element("title", {0, 200}, {400, 100});
    CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
    Image& image = rect.gameObject().AddComponent<Image>();
    Text& text = rect.gameObject().AddComponent<Text>();
};

TEST_F(UiTweensTest, EachTweenEndsAtItsEndValue) {
    text.color = {1, 0.5f, 0.25f, 1};
    TweenAlpha(group, 0, 0.5f);
    TweenAlpha(text, 0.3f, 0.5f);
    TweenColor(image, {1, 0, 0, 0.5f}, 0.5f);
    TweenFill(image, 0.25f, 0.5f);
    TweenAnchoredPosition(rect, {100, -50}, 0.5f);

    // Halfway through, the values need only lie strictly between start and end, which leaves the
    // shape of the ease open.
    backend.RunFor(0.25f);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    EXPECT_GT(image.fillAmount(), 0.25f);
    EXPECT_LT(image.fillAmount(), 1.0f);

    // The total of 0.6 s is past the 0.5 s duration, so the tweens have written their end values
    // and left the running list.
    backend.RunFor(0.35f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FLOAT_EQ(text.color.a, 0.3f);
    EXPECT_FLOAT_EQ(text.color.r, 1.0f);  // only the alpha moves
    EXPECT_FLOAT_EQ(text.color.g, 0.5f);
    EXPECT_FLOAT_EQ(text.color.b, 0.25f);
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    ExpectNear(rect.anchoredPosition(), {100, -50});
    EXPECT_EQ(world.tweens().running(), 0u);
}

TEST_F(UiTweensTest, TextColourAndAnchoredYTweensEndAtTheirEndValues) {
    TweenColor(text, {0, 1, 0, 0.5f}, 0.2f);
    // The x of 30 is set before the tween starts and must survive it, as only y travels, from 1200
    // to 200.
    rect.SetAnchoredPosition({30, 1200});
    TweenAnchoredPositionY(rect, 200, 0.5f);
    backend.RunFor(0.6f);
    EXPECT_EQ(text.color, glm::vec4(0, 1, 0, 0.5f));
    ExpectNear(rect.anchoredPosition(), {30, 200});
}

TEST_F(UiTweensTest, TheFillOvershootOfABackEaseIsHeldWithinZeroToOne) {
    image.SetFillAmount(0.5f);
    // A back ease runs past its end value before it settles, so the raw fill would go above 1. The
    // 40 frames must add up to at least 0.5 s for the last check, 12.5 ms or more a frame.
    TweenFill(image, 1, 0.5f).SetEase(Ease::OutBack);
    for (int frame = 0; frame < 40; ++frame) {
        backend.Step();
        EXPECT_LE(image.fillAmount(), 1.0f);
    }
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(UiTweensTest, KillingTheTransformStopsAnchoredMovesAndScaleTogether) {
    TweenAnchoredPosition(rect, {0, -500}, 1);
    TweenScale(rect.transform(), 1.4f, 1);
    TweenAlpha(group, 0, 1);
    backend.RunFor(0.5f);
    // The move and the scale are both filed under the transform, which gives the count of 2. The
    // fade belongs to the group and goes on to its end.
    EXPECT_EQ(Tweens::Kill(&rect.transform()), 2);
    const glm::vec2 stopped = rect.anchoredPosition();
    const float scale = rect.transform().localScale().x;
    backend.RunFor(1);
    ExpectNear(rect.anchoredPosition(), stopped);
    EXPECT_FLOAT_EQ(rect.transform().localScale().x, scale);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);  // the group's own tween ran on
}

TEST_F(UiTweensTest, TweensStopWhenTheirComponentIsGone) {
    RectTransform& other = Element("other");
    CanvasGroup& goneGroup = other.gameObject().AddComponent<CanvasGroup>();
    TweenAlpha(goneGroup, 0, 1);
    TweenAnchoredPosition(other, {300, 300}, 1);
    Destroy(other.gameObject());
    // Both tweens have most of their second left when the object goes. Running on for 1.2 s covers
    // the frames in which they would otherwise write to removed components.
    backend.Step();
    backend.RunFor(1.2f);
    EXPECT_EQ(world.tweens().running(), 0u);
}

}  // namespace
}  // namespace engine
