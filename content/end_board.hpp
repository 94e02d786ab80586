// The end-of-level board: a row of pits holding wobbling jellies, hung in front of the main camera and shown by
// the won judgement with the camera's other celebrations.
#pragma once

#include "platform/core/component.hpp"

namespace engine {
class GameObject;
}

namespace content {

// Turns a jelly about its up axis, so that its forward glide runs round a small circle in its pit instead of off
// the board: a glide of speed units a second turned at speed / radius radians a second.
class JellyTurn : public engine::Component {
public:
    float radiansPerSecond = 0;

    void Update() override;
};

// Builds the board, inactive, under camera.
void BuildEndBoard(engine::GameObject& camera);

}  // namespace content
