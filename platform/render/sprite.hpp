// A picture for the interface, drawn from a shape rather than loaded from an image file.
#pragma once

#include <string>

namespace engine {

enum class SpriteShape { Square, RoundedRect, Circle, Triangle, Ring };

struct Sprite {
    std::string name;
    SpriteShape shape = SpriteShape::Square;
    float cornerRadius = 0.0f;  ///< fraction of the shorter side, 0-0.5; rounded rects only
};

}  // namespace engine
