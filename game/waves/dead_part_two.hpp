// The longer-lived kind of effect object: removes itself after three seconds.
#pragma once

#include "platform/core/component.hpp"

class DeadPart2 : public engine::Component {
public:
    void Start() override;
};
