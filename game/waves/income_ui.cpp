#include "game/waves/income_ui.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"

using namespace engine;

void IncomeUI::Start() { Destroy(gameObject(), 1.0f); }

void IncomeUI::Update() {
    Transform& t = transform();
    // Half a unit a frame, whatever the frame time: the label is gone after a second anyway.
    t.SetPosition(t.position() + glm::vec3(0, 0.5f, 0));
    if (const Camera* camera = Camera::main()) t.LookAt(camera->transform().position());
}

void ShowIncome(GameObject& effect, int amount) {
    for (const Transform* child : effect.transform().children())
        if (IncomeUI* income = child->gameObject().GetComponent<IncomeUI>()) income->amount = amount;
}
