// The main scene, the one scene of the game: managers, camera and light, ground, spawner, queen and interface.
// The level's layout is cloned into it by LevelManager when it starts.
#pragma once

#include <vector>

#include "content/content.hpp"

namespace engine {
class World;
}

namespace content {

void BuildMainScene(engine::World& world, const ContentOptions& options, const std::vector<Layout>& layouts);

}  // namespace content
