// The screen-space canvas: the root of the interface, laid out at a reference size and scaled to the screen.
// Its object is a root object; the canvas places it at the screen centre with the scale factor, so the
// world position of every element under it is in screen pixels and local positions are in canvas units.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080, 1920};
    // How the scale follows the screen: 0 matches the width, 1 the height, between blends the two (in
    // log space, so 0.5 is their geometric mean). The game is portrait and phones differ mostly in
    // height, so it matches the width: every horizontal distance is the same share of the screen on
    // every phone (the build panel fans out and tests its screen edge in canvas units), and a taller
    // screen gets more room at the top and bottom.
    float matchWidthOrHeight = 0;

    // Registers with the world's UiSystem and fits the screen at once.
    void Awake() override;

    // Refits to a screen of the given pixels; every element keeps its anchored position. The UiSystem
    // calls this each frame before pointer handling; a screen with no area is ignored.
    void Fit(glm::ivec2 screen);

    // Screen pixels per canvas unit.
    float scaleFactor() const { return scale_; }
    // The canvas's size in canvas units.
    glm::vec2 size() const { return size_; }
    // The canvas's rectangle about its origin, the screen centre.
    Rect rect() const { return {-size_ * 0.5f, size_}; }
    // A screen pixel as canvas units from the canvas origin.
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;

private:
    void Place();

    glm::ivec2 screen_{1080, 1920};
    float scale_ = 1;
    glm::vec2 size_{1080, 1920};
};

}  // namespace engine
