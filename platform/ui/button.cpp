/*
 * Works out a button's state on demand and picks the tint to match. Disabled is tested before
 * pressed_, so a button still held when its group is switched off takes disabledTint.
 */
#include "platform/ui/button.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas_group.hpp"

namespace engine {

ButtonState Button::state() const {
    if (!interactable || !CanvasGroup::EffectiveInteractable(gameObject())) return ButtonState::Disabled;
    return pressed_ ? ButtonState::Pressed : ButtonState::Normal;
}

glm::vec4 Button::tint() const {
    switch (state()) {
        case ButtonState::Normal:
            return glm::vec4(1);
        case ButtonState::Pressed:
            return pressedTint;
        case ButtonState::Disabled:
            return disabledTint;
    }
    return glm::vec4(1);
}

}  // namespace engine
