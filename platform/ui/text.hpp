// A text label: the string, its colour, size and where it sits in its rectangle. The renderer lays it out
// with the interface font; EstimatedSize gives layout code a rough size without it.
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

    // Canvas units: the widest line at an average glyph width by the number of lines at the line height.
    glm::vec2 EstimatedSize() const;
    // Sets the font size to `largest`, or smaller where the estimated width would pass `width` canvas units.
    void FitWidth(float width, float largest);
};

}  // namespace engine
