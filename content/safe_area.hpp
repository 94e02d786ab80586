// Keeps an element that fills its parent off the screen's unsafe bands: on a tall notched phone the notch at the top
// and the home bar at the bottom, so that no text or button sits under them.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Canvas;
}

namespace content {

// The share of a screen's height left free at its top and at its bottom, for a screen of that many pixels: the
// notch and the home bar of phones taller than 2 : 1, nothing on other screens.
glm::vec2 UnsafeShares(glm::ivec2 screen);

class SafeArea : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();
};

}  // namespace content
