// A picture for the interface, drawn from a shape rather than loaded from an image file.
#pragma once

#include <string>

namespace engine {

// Cross: a ✕ of two round-ended bars along the diagonals, each as long as the shorter side.
enum class SpriteShape { Square, RoundedRect, Circle, Triangle, Ring, Cross };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Square;
    float cornerRadius = 0.0f;  ///< fraction of the shorter side, 0-0.5: a rounded rect's corners, a cross's bars
};

}  // namespace engine
