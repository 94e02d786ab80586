// The main scene's parts of the boss fight: the camera rig on the main camera with the gun point the boss gun is
// mounted under, the zoom position the camera glides to when the boss leaps, and the tap marker of the boss gun.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// Needs the label canvas, which carries the tap marker.
void BuildCameraRig(engine::World& world, engine::GameObject& camera);

}  // namespace content
