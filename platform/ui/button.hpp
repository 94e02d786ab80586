// A control that calls its bound action when a player taps it: the press must begin on the button and
// the release must come over the same button.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace engine {

enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;
    // Multiplied into the button's pictures while it is held down or cannot be pressed.
    glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Held down: the press began here and the pointer is over the button now.
    bool pressed() const { return pressed_; }
    // Disabled when it or a group above it is not interactable.
    ButtonState state() const;
    glm::vec4 tint() const;

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
