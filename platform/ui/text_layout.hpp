// How a text label is laid out in its rectangle with the interface font: its lines (broken at spaces when it
// wraps), the size it is drawn at (smaller when it shrinks to fit) and the block they make. The renderer draws
// this layout, and layout code and tests read where the text lands from it.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rect_transform.hpp"

namespace engine {

class Text;

struct TextLayout {
    std::vector<std::string> lines;  ///< characters of the font; one it lacks is '?'
    std::vector<float> widths;       ///< canvas units, one a line
    float fontSize = 0;              ///< canvas units, as drawn
    float lineHeight = 0;            ///< canvas units from one baseline to the next
    float ascent = 0;                ///< canvas units from the block's top to the first baseline
    glm::vec2 size{0};               ///< the block: its widest line by the first line's top to the last's foot
};

// The text laid out for a rectangle of box canvas units.
TextLayout LayOutText(const Text& text, glm::vec2 box);

// The outline's width as drawn, canvas units: what was asked, within what the font's distance field holds.
float DrawnOutlineWidth(const Text& text, float fontSize);

// Where the laid-out block sits in the rectangle own (in the rectangle's own units), by the text's alignment,
// with room for its outline.
Rect TextBlockIn(const Text& text, const TextLayout& layout, const Rect& own);

// The screen pixels the text's glyphs and outline cover at most, with the scale and rotation of its element;
// empty for a text without a rectangle or without characters.
Rect TextScreenRect(const Text& text);

}  // namespace engine
