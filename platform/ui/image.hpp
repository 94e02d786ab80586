// A picture filling its rectangle: a sprite from the sprite registry (by name; empty draws a plain
// rectangle), tinted by a colour and shown in part by the fill amount.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/core/component.hpp"

namespace engine {

// How a partial fill uncovers the picture: from the left edge, from the bottom edge, or clockwise from
// the top like a clock hand.
enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
public:
    std::string sprite;
    glm::vec4 color{1};
    FillMethod fillMethod = FillMethod::Horizontal;
    // The image takes pointer input over its rectangle (it is a hit-test target).
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Held to 0-1 (0 shows nothing, 1 the whole picture).
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
