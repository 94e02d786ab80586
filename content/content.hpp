// Everything content gives the engine: the templates, the five level layouts and the main scene.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "content/layouts/layout.hpp"
#include "game/services/sound.hpp"

namespace engine {
class World;
}

namespace content {

// What the scene sets on GameManager: the preset level and the three mode switches. They take effect with the
// first scene load, when GameManager is created; reloaded scenes keep the live GameManager.
struct ContentOptions {
    int level = -1;  ///< -1: play the stored level
    bool stickMan = false;
    bool jumpToQueen = false;
    bool killAll = false;
    bool razeMode = false;  ///< the build controller's raze mode
    // Read layouts from this folder (holding levels/level-N.json) instead of the copies built into the program.
    std::optional<std::filesystem::path> resourceDirectory;
};

inline constexpr const char* kMainScene = "Main";

struct Content {
    std::vector<Layout> layouts;  ///< the layouts that loaded, each registered as "levels/level-N"

    const Layout* FindLayout(int number) const;
};

// Registers every template and layout with the world and adds the main scene (build index 0); load it with
// world.LoadSceneNow(0).
Content RegisterContent(engine::World& world, const ContentOptions& options);
// The same with the sound table already synthesised (LoadSoundTable), so that a caller can time the two apart.
Content RegisterContent(engine::World& world, const ContentOptions& options, std::vector<Sound> soundTable);

}  // namespace content
