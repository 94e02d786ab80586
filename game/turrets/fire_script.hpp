// A projectile that homes on one target and ends when the target is gone, or four seconds after it was fired.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

class FireScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    bool isReady = false;  ///< releases a projectile that waits before it flies
    float speed = 60;      ///< scene units per second

    void Start() override;
    void Update() override;
};
