// Pointer events for components that want them: the UiSystem delivers a press to the handlers on the
// topmost element under the pointer (or its nearest ancestor that has handlers), and the release to the
// same handlers wherever the pointer then is.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/object.hpp"

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0};       ///< screen pixels, origin bottom-left
    glm::vec2 pressPosition{0};  ///< where the press began
    Ref<GameObject> hit;         ///< the topmost element under the pointer, if any
};

// Mixed into a Component: class InputManager : public Component, public PointerHandler { ... }.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
};

}  // namespace engine
