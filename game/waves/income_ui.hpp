// A floating income label: rises, faces the main camera and is gone after a second.
#pragma once

#include "platform/core/component.hpp"

class IncomeUI : public engine::Component {
public:
    void Start() override;
    void Update() override;
};
