// The end-of-level board: a row of pits holding wobbling jellies, hung in front of the main camera and shown by
// the won judgement with the camera's other celebrations.
#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Builds the board, inactive, under camera.
void BuildEndBoard(engine::GameObject& camera);

}  // namespace content
