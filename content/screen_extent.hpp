// Where the meshes of an object and of everything under it fall on the screen: for interface elements that keep
// clear of the queen, her slots or the gate.
#pragma once

#include <optional>

#include "platform/ui/rect_transform.hpp"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

namespace content {

// A stretch of the screen's height, canvas units from its middle.
struct Stretch {
    float low;
    float high;

    float length() const { return high - low; }
};

// The screen rectangle, pixels, round the corners of the meshes' bounds; none when there is no mesh.
std::optional<engine::Rect> ScreenBounds(const engine::GameObject& object, const engine::Camera& camera);

// The heights the meshes take on the screen, as a stretch of the canvas; none when there is no mesh.
std::optional<Stretch> OnScreen(const engine::GameObject& object, const engine::Camera& camera,
                                const engine::Canvas& canvas);

}  // namespace content
