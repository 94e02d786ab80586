#include "platform/ui/text_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/font/font.hpp"
#include "platform/ui/text.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace engine {
namespace {

constexpr const char* kLong = "KILL THE BOSS BEFORE REACH THE QUEEN!";

class TextLayoutTest : public UiFixture {
protected:
    Text& Label(const std::string& content, float fontSize, glm::vec2 size) {
        Text& text = Element("label", {0, 0}, size).gameObject().AddComponent<Text>();
        text.text = content;
        text.fontSize = fontSize;
        return text;
    }
};

std::string Joined(const TextLayout& layout) {
    std::string all;
    for (const std::string& line : layout.lines) all += (all.empty() ? "" : " ") + line;
    return all;
}

TEST_F(TextLayoutTest, WithoutFittingALineIsKeptWholeAtItsOwnSizeWhateverTheRectangle) {
    Text& text = Label(kLong, 76, {400, 80});
    const TextLayout layout = LayOutText(text, {400, 80});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.fontSize, 76);
    EXPECT_NEAR(layout.size.x, MeasureText(kLong, 76).x, 1e-2f);
    EXPECT_GT(layout.size.x, 400);
    text.text = "A\nBB";
    EXPECT_EQ(LayOutText(text, {400, 80}).lines, (std::vector<std::string>{"A", "BB"}));
}

// Wrapped, the words keep their order, each line keeps within the width, and a line breaks only where the next word
// would not fit; a word wider than the width stands on a line of its own.
TEST_F(TextLayoutTest, WrappingBreaksAtSpacesOnlyWhereTheNextWordWouldNotFit) {
    const struct {
        std::string text;
        float width;
        std::size_t lines;
    } cases[] = {
        {kLong, 2000, 1},
        {kLong, 700, 3},
        {kLong, 420, 5},
        {"PROTECT THE QUEEN!", 2000, 1},
        {"AN UNBREAKABLEWORD", 200, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        Text& text = Label(c.text, 76, {c.width, 1000});
        text.wrap = true;
        const TextLayout layout = LayOutText(text, {c.width, 1000});
        EXPECT_EQ(layout.lines.size(), c.lines);
        EXPECT_EQ(Joined(layout), c.text);
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const bool oneWord = layout.lines[i].find(' ') == std::string::npos;
            if (!oneWord) {
                EXPECT_LE(layout.widths[i], c.width) << layout.lines[i];
            }
            if (i + 1 < layout.lines.size()) {
                const std::string next = layout.lines[i + 1].substr(0, layout.lines[i + 1].find(' '));
                EXPECT_GT(MeasureText(layout.lines[i] + " " + next, 76).x, c.width) << "could have taken " << next;
            }
        }
        EXPECT_NEAR(layout.size.y,
                    MeasureText("A", 76).y + layout.lineHeight * static_cast<float>(layout.lines.size() - 1), 1e-3f);
    }
}

// Shrunk, the text takes the largest size that fits its rectangle, wrapped or not, and never less than 0.3 of its own.
TEST_F(TextLayoutTest, ShrinkingTakesTheLargestSizeThatFits) {
    const struct {
        bool wrap;
        glm::vec2 box;
        bool fits;
    } cases[] = {
        {false, {4000, 400}, true}, {false, {700, 400}, true}, {true, {700, 400}, true},
        {true, {700, 120}, true},   {true, {40, 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wrap) + " in " + std::to_string(c.box.x) + " x " + std::to_string(c.box.y));
        Text& text = Label(kLong, 76, c.box);
        text.wrap = c.wrap;
        text.shrinkToFit = true;
        const TextLayout layout = LayOutText(text, c.box);
        EXPECT_LE(layout.fontSize, 76);
        EXPECT_GE(layout.fontSize, 76 * 0.3f - 1e-3f);
        const bool fits = layout.size.x <= c.box.x && layout.size.y <= c.box.y;
        EXPECT_EQ(fits, c.fits) << layout.size.x << " x " << layout.size.y << " at " << layout.fontSize;
        if (!c.fits || layout.fontSize >= 76) continue;
        text.fontSize = layout.fontSize * 1.03f;
        text.shrinkToFit = false;
        const TextLayout larger = LayOutText(text, c.box);
        EXPECT_TRUE(larger.size.x > c.box.x || larger.size.y > c.box.y) << "a larger size fits too";
    }
}

TEST_F(TextLayoutTest, TheOutlineIsKeptWithinWhatTheFontHoldsAndInsideTheRectangle) {
    Text& text = Label("PROTECT", 76, {1000, 200});
    EXPECT_FLOAT_EQ(DrawnOutlineWidth(text, 76), 0) << "no outline colour set";
    text.outlineColor = {0, 0, 0, 1};
    text.outlineWidth = 4;
    EXPECT_FLOAT_EQ(DrawnOutlineWidth(text, 76), 4);
    text.outlineWidth = 40;
    const FontAtlas& font = InterfaceFont();
    EXPECT_FLOAT_EQ(DrawnOutlineWidth(text, 76), static_cast<float>(font.padding - 1) * 76 / font.bakedSize);

    // Shrunk to a rectangle, the block and its outline both fit inside it.
    text.outlineWidth = 6;
    text.shrinkToFit = true;
    const glm::vec2 box{300, 200};
    const TextLayout layout = LayOutText(text, box);
    const float outline = DrawnOutlineWidth(text, layout.fontSize);
    EXPECT_LE(layout.size.x + 2 * outline, box.x);
    text.alignment = TextAlign::Left;
    EXPECT_NEAR(TextBlockIn(text, layout, {{0, 0}, box}).min.x, outline, 1e-3f);
}

// The screen rectangle of a text is its block, with the outline, where the element's scale puts it: a text that pulses
// to 1.4 times its size covers 1.4 times the pixels about its pivot.
TEST_F(TextLayoutTest, TheScreenRectangleIsTheBlockWithItsOutlineScaledAboutThePivot) {
    Text& text = Label("PROTECT THE QUEEN!", 76, {1000, 170});
    text.outlineColor = {0, 0, 0, 1};
    text.outlineWidth = 5;
    const glm::vec2 size = MeasureText(text.text, 76) + 10.0f;
    ExpectRect(TextScreenRect(text), glm::vec2(540, 960) - size * 0.5f, size, 0.05f);
    text.transform().SetLocalScale(glm::vec3(1.4f));
    ExpectRect(TextScreenRect(text), glm::vec2(540, 960) - size * 0.7f, size * 1.4f, 0.05f);
    text.text.clear();
    ExpectRect(TextScreenRect(text), {0, 0}, {0, 0});
}

}  // namespace
}  // namespace engine
