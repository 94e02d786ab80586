// The end-of-level board: a row of pits holding wobbling jellies, hung in front of the main camera and shown by
// the won judgement with the camera's other celebrations.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace content {

// Turns a jelly about its up axis, so that its forward glide runs round a small circle in its pit instead of off
// the board: a glide of speed units a second turned at speed / radius radians a second.
class JellyTurn : public engine::Component {
public:
    float radiansPerSecond = 0;

    void Update() override;
};

// Keeps the board at one height of the interface's canvas, under the won level's band, whatever the camera makes of
// the screen's shape: a tall phone's widened view once drew it lower on the canvas, under the band.
class BoardPlace : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;  ///< found by name when unset
    float overMiddle = 8;                ///< canvas units from the canvas's middle up to the board's middle
    float depth = 20;                    ///< scene units ahead of the camera

    void LateUpdate() override;
};

// Builds the board, inactive, under camera.
void BuildEndBoard(engine::GameObject& camera);

}  // namespace content
