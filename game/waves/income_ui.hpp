// A floating income label: rises, faces the main camera and is gone after a second.
#pragma once

#include "platform/core/component.hpp"

namespace engine {
class GameObject;
}

class IncomeUI : public engine::Component {
public:
    int amount = 0;  ///< the money the label shows

    void Start() override;
    void Update() override;
};

// Sets what the income labels of a freshly cloned effect show: the money that was paid where it stands.
void ShowIncome(engine::GameObject& effect, int amount);
