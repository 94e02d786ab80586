// Glides a jelly along its own forward axis and makes its soft-body damping pulse.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class JellyBody;
}

class JellyController : public engine::Component {
public:
    float speed = 0;     ///< scene units per second
    float duration = 1;  ///< seconds of one swing of the damping pulse

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::JellyBody> jm;
};
