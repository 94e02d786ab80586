// An effect object that removes itself once its particles have played.
#pragma once

#include "platform/core/component.hpp"

class DeadParticles : public engine::Component {
public:
    void Start() override;
};
