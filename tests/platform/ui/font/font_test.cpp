/*
 * Checks the built-in font's atlas for glyphs that stay within its bounds and hold visible pixels,
 * then checks that MeasureText scales with the font size.
 */
#include <gtest/gtest.h>

#include "platform/ui/font/font.hpp"

using namespace engine;

namespace {

TEST(InterfaceFont, EveryGlyphLiesInTheAtlasAndPrintableOnesHaveInk) {
    const FontAtlas& font = InterfaceFont();
    ASSERT_NE(nullptr, font.pixels);
    EXPECT_GT(font.ascent, 0);
    EXPECT_LT(font.descent, 0);
    // The char counter ends the loop only if kLast is below the largest char value.
    for (char c = FontAtlas::kFirst; c <= FontAtlas::kLast; ++c) {
        SCOPED_TRACE(std::string(1, c));
        const Glyph& g = font.Find(c);
        EXPECT_LE(g.x + g.width, font.width);
        EXPECT_LE(g.y + g.height, font.height);
        EXPECT_GT(g.advance, 0);
        if (c == ' ') continue;
        // Pixels are stored row by row, font.width to a row, and a value above 128 counts as ink.
        // A space is skipped earlier because it needs an advance but no ink.
        int inside = 0;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) inside += font.pixels[(g.y + row) * font.width + g.x + col] > 128;
        EXPECT_GT(inside, 0) << "the glyph has pixels inside its edge";
    }
}

TEST(InterfaceFont, MeasuresLinesInProportionToTheirSize) {
    const glm::vec2 level = MeasureText("LEVEL 3", 48);
    EXPECT_GT(level.x, MeasureText("LEVEL", 48).x);
    EXPECT_NEAR(level.x * 2, MeasureText("LEVEL 3", 96).x, 1e-3f);
    EXPECT_FLOAT_EQ(0, MeasureText("", 48).x);
    EXPECT_EQ(MeasureText("?", 48), MeasureText("\x01", 48)) << "unknown characters draw as '?'";
}

}  // namespace
