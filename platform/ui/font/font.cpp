/*
 * Finds baked glyphs and measures a line by summing their advances, without kerning; a newline
 * counts as '?', and empty text still has the line's height.
 */
#include "platform/ui/font/font.hpp"

namespace engine {

const Glyph& FontAtlas::Find(char c) const {
    if (c < kFirst || c > kLast) c = '?';
    return glyphs[static_cast<std::size_t>(c - kFirst)];
}

glm::vec2 MeasureText(std::string_view text, float fontSize) {
    const FontAtlas& font = InterfaceFont();
    const float scale = font.bakedSize > 0 ? fontSize / font.bakedSize : 0;
    float width = 0;
    for (char c : text) width += font.Find(c).advance;
    return {width * scale, (font.ascent - font.descent) * scale};
}

}  // namespace engine
