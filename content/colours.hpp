// How the minion colours look: the hue each is drawn in, and the shape it carries so that players who cannot
// tell the hues apart can still tell the colours apart. Their tags and template names are the rules'
// (game/waves/minion_colours.hpp); the rows here follow the same order.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>

#include "game/waves/minion_colours.hpp"

namespace content {

// The badge a minion and a queen sphere carry on top: red a triangle, purple a circle, green a square.
enum class ColourShape { Triangle, Circle, Square, Diamond };

struct Colour {
    std::string_view name;
    std::string_view stickManTemplate;  ///< minion of stick-man mode; the ordinary minion's template is its tag
    glm::vec3 rgb;
    ColourShape shape;
};

// In the spawner's slot order: red, purple, green, pink.
inline const std::array<Colour, kMinionColours.size()> kColours{{
    {"red", "RedStickMan", {0.89f, 0.20f, 0.18f}, ColourShape::Triangle},
    {"purple", "PurpleStickMan", {0.55f, 0.27f, 0.86f}, ColourShape::Circle},
    {"green", "GreenStickMan", {0.5f, 0.95f, 0.3f}, ColourShape::Square},
    {"pink", "PinkStickMan", {0.98f, 0.52f, 0.76f}, ColourShape::Diamond},
}};

inline glm::vec4 Opaque(glm::vec3 rgb) { return {rgb, 1.0f}; }

}  // namespace content
