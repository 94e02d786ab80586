// A pointer receiver over the play area whose cursor stays hidden; taps are read elsewhere.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/pointer_handler.hpp"

namespace engine {
class RectTransform;
}

class InputManager : public engine::Component, public engine::PointerHandler {
public:
    engine::PointerEventData eventData;
    bool useCursor = true;

    static engine::Ref<InputManager> instance;

    void Awake() override;
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

private:
    engine::Ref<engine::RectTransform> cursor;
};
