// A scene shaped like a full wave of the game: a winding road, 55 walking minions with blend shapes,
// 12 two-part turrets, 30 projectiles, a few particle bursts and area marks, the queen and some trees.
#pragma once

#include <vector>

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine::bench {

struct WaveScene {
    Camera* camera = nullptr;
    std::vector<SkinnedMeshRenderer*> minions;
};

// The camera draws into the screen, or into an image of that size when offscreen is set.
WaveScene BuildWaveScene(World& world, glm::ivec2 offscreen = {0, 0});
// Moves the minions' blend shapes on as a walk cycle would, frame after frame.
void AnimateWave(WaveScene& scene, int frame);

}  // namespace engine::bench
