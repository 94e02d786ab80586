// The interface font: DejaVu Sans Bold, baked at build time into a signed-distance atlas, so the
// program needs no font file at run time and text stays sharp at every size.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

struct Glyph {
    std::uint16_t x = 0, y = 0, width = 0, height = 0;  ///< atlas pixels, origin top-left
    std::int16_t xOffset = 0, yOffset = 0;               ///< from the pen position to the bitmap's top-left, y down
    float advance = 0;                                    ///< pen movement, atlas pixels
};

struct FontAtlas {
    static constexpr char kFirst = ' ';
    static constexpr char kLast = '~';

    int width = 0, height = 0;
    float bakedSize = 0;  ///< pixel height the glyphs were baked at
    float ascent = 0, descent = 0, lineGap = 0;  ///< at the baked size; descent is negative
    int padding = 0;      ///< distance-field spread around each glyph, pixels
    std::array<Glyph, kLast - kFirst + 1> glyphs{};
    const std::uint8_t* pixels = nullptr;  ///< width × height distances; 128 is the glyph's edge

    // Characters outside the baked range draw as '?'.
    const Glyph& Find(char c) const;
};

const FontAtlas& InterfaceFont();

// Width and height of one line of text at a font size in pixels.
glm::vec2 MeasureText(std::string_view text, float fontSize);

}  // namespace engine
