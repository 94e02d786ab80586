#include "platform/ui/text.hpp"

#include <algorithm>

namespace engine {
namespace {

// The interface font (DejaVu Sans) averages about 0.6 em a glyph in mixed and upper case.
constexpr float kGlyphWidth = 0.6f;
constexpr float kLineHeight = 1.2f;

bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

}  // namespace

glm::vec2 Text::EstimatedSize() const {
    if (text.empty()) return {0, 0};
    int lines = 1, glyphs = 0, widest = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            glyphs = 0;
        } else if (StartsCodePoint(c)) {
            widest = std::max(widest, ++glyphs);
        }
    }
    return {widest * kGlyphWidth * fontSize, lines * kLineHeight * fontSize};
}

void Text::FitWidth(float width, float largest) {
    fontSize = largest;
    const float wide = EstimatedSize().x;
    if (wide > width) fontSize = largest * width / wide;
}

}  // namespace engine
