// Colours are four floats, red, green, blue and alpha, nominally 0 to 1.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hexadecimal, either case). On failure returns false
// and leaves every channel at 0.
bool TryParseHtmlColor(std::string_view text, glm::vec4& color);

}  // namespace engine
