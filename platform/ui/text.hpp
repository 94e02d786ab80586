// A text label: the string, its colour, size, outline and where it sits in its rectangle. The renderer lays it out
// with the interface font (text_layout.hpp), breaking its lines or shrinking it when asked; EstimatedSize gives
// layout code a rough size without the font.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.hpp"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

class Text : public Component {
public:
    std::string text;
    glm::vec4 color{1};
    float fontSize = 40;  ///< canvas units
    TextAlign alignment = TextAlign::Centre;
    bool wrap = false;         ///< lines break at spaces to keep within the rectangle's width
    bool shrinkToFit = false;  ///< the size drops (to 0.3 of fontSize at most) until the text fits its rectangle
    // A band of this colour round every glyph, drawn under the text, so that it reads on any ground; none while the
    // colour's alpha is 0.
    glm::vec4 outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;  ///< canvas units; the font holds up to about a tenth of the size

    // Canvas units: the widest line at an average glyph width by the number of lines at the line height.
    glm::vec2 EstimatedSize() const;
    // Sets the font size to `largest`, or smaller where the estimated width would pass `width` canvas units.
    void FitWidth(float width, float largest);
};

}  // namespace engine
