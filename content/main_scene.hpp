// The main scene, the one scene of the game: managers, camera and light, ground, spawner, queen, interface and
// sound cues.
// The level's layout is cloned into it by LevelManager when it starts.
#pragma once

#include <vector>

#include "content/content.hpp"
#include "game/services/sound.hpp"

namespace engine {
class World;
}

namespace content {

// sounds: the sound table, handed to the scene's SoundManager.
void BuildMainScene(engine::World& world, const ContentOptions& options, const std::vector<Layout>& layouts,
                    const std::vector<Sound>& sounds);

}  // namespace content
