#include "game/ui/input_manager.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/ui/rect_transform.hpp"

using namespace engine;

Ref<InputManager> InputManager::instance;

void InputManager::Awake() { ClaimInstance(instance, *this, InstanceLife::Scene); }

void InputManager::Start() {
    if (transform().childCount() == 0) return;
    cursor = transform().GetChild(0).gameObject().GetComponent<RectTransform>();
    if (cursor) cursor->transform().SetLocalScale(glm::vec3(0));
}

// The build controller and the boss gun read the pointer on their own.
void InputManager::OnPointerDown(const PointerEventData&) {}
void InputManager::OnPointerUp(const PointerEventData&) {}
