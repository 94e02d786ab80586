/*
 * Checks the size a Text estimates for itself without laying out glyphs, the font size it picks to
 * fit a width, and the limits on an Image's fill. The estimate counts 0.6 of the font size for
 * each character and 1.2 for each line. FitWidth is checked against that same estimate, so a
 * change to either factor moves the expected numbers of both text tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

using TextAndImageTest = UiFixture;

TEST_F(TextAndImageTest, EstimatedTextSizeGrowsWithTheWidestLineAndTheLineCount) {
    Text& text = Element("label").gameObject().AddComponent<Text>();
    text.fontSize = 50;
    // The widest line sets the width: KILL THE BOSS has 13 characters, so 13 * 0.6 * 50 = 390, and
    // two lines make 120 of height. An empty text has no height either, not that of one line.
    const struct {
        std::string text;
        glm::vec2 size;
    } cases[] = {
        {"", {0, 0}},
        {"LEVEL 3", {7 * 0.6f * 50, 1.2f * 50}},
        {"KILL THE BOSS\nBEFORE", {13 * 0.6f * 50, 2 * 1.2f * 50}},
        {"caf\xc3\xa9", {4 * 0.6f * 50, 1.2f * 50}},  // one glyph of two bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        ExpectNear(text.EstimatedSize(), c.size);
    }
}

TEST_F(TextAndImageTest, FittingAWidthShrinksOnlyATextThatWouldPassIt) {
    Text& text = Element("label").gameObject().AddComponent<Text>();
    const struct {
        std::string text;
        float fontSize;
    } cases[] = {
        {"LEVEL 3", 100},                     // 420 wide: fits 600 as it is
        {"LEVEL 10000", 100 * 600 / 660.0f},  // 660 wide at 100: brought to 600
        {"LEVEL 1000000", 100 * 600 / 780.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.text = c.text;
        text.fontSize = 7;  // whatever it was before: the fit starts from the largest size
        text.FitWidth(600, 100);
        EXPECT_NEAR(text.fontSize, c.fontSize, 1e-3f);
        EXPECT_LE(text.EstimatedSize().x, 600 + 1e-3f);
    }
}

TEST_F(TextAndImageTest, FillAmountIsHeldToZeroToOneAndRefusesNotANumber) {
    Image& image = Element("fill").gameObject().AddComponent<Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f);
    image.SetFillAmount(1.2f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);

    // A value between the two ends, so that a NaN turned into 0 or 1 would show. NaN compares
    // false with everything, so comparisons alone cannot be relied on to catch it.
    image.SetFillAmount(0.6f);
    Log::StartCapture();
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    const auto lines = Log::StopCapture();
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.6f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"fill\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
