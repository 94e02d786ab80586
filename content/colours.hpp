// The minion colours in one table: every tag and template name of a colour, the hue it is drawn in, and the
// shape it carries so that players who cannot tell the hues apart can still tell the colours apart.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace content {

// The badge a minion and a queen sphere carry on top: red a triangle, purple a circle, green a square.
enum class ColourShape { Triangle, Circle, Square, Diamond };

struct Colour {
    std::string_view name;
    std::string_view minionTag;
    std::string_view projectileTemplate;
    std::string_view projectileTag;  ///< empty: no projectile kills this colour
    std::string_view turretTag;      ///< empty: no turret of this colour is built
    std::string_view deathEffect;    ///< empty: this colour leaves none
    std::string_view areaMark;
    std::string_view wreck;
    std::string_view sphere;
    std::string_view enemyTemplate;     ///< ordinary minion
    std::string_view stickManTemplate;  ///< minion of stick-man mode
    glm::vec3 rgb;
    ColourShape shape;
};

// In the spawner's slot order: red, purple, green, pink.
// clang-format off
inline const std::array<Colour, 4> kColours{{
    // name     minion tag     projectile    ball     turret         death effect  area mark     wreck
    //          sphere          enemy template stick-man template  hue                    shape
    {"red",    "RedEnemy",    "RedFire",    "Ball",  "RedTower",    "RedDead",    "areaRed",    "RedDeadT",
                "RedSphere",    "RedEnemy",    "RedStickMan",    {0.89f, 0.20f, 0.18f}, ColourShape::Triangle},
    {"purple", "PurpleEnemy", "PurpleFire", "Ball3", "PurpleTower", "PurpleDead", "areaPurple", "PurpleDeadT",
                "PurpleSphere", "PurpleEnemy", "PurpleStickMan", {0.55f, 0.27f, 0.86f}, ColourShape::Circle},
    {"green",  "GreenEnemy",  "GreenFire",  "Ball2", "GreenTower",  "GreenDead",  "areaGreen",  "GreenDeadT",
                "GreenSphere",  "GreenEnemy",  "GreenStickMan",  {0.22f, 0.74f, 0.28f}, ColourShape::Square},
    {"pink",   "PinkEnemy",   "PinkFire",   "",      "",            "",           "",           "PinkDeadT",
                "",             "PinkEnemy",   "PinkStickMan",   {0.98f, 0.52f, 0.76f}, ColourShape::Diamond},
}};
// clang-format on

// The three colours that waves release, turrets fire and the queen counts.
inline constexpr std::size_t kWaveColours = 3;

inline glm::vec4 Opaque(glm::vec3 rgb) { return {rgb, 1.0f}; }

// The row of a minion tag, or nullptr.
inline const Colour* FindColourByMinionTag(std::string_view tag) {
    for (const Colour& colour : kColours)
        if (colour.minionTag == tag) return &colour;
    return nullptr;
}

}  // namespace content
