// The boss's templates: the boss with its health bar, the boss gun, and the effects of shots, the boss's death and
// the queen's fall. The boss is no colour of the wave; it has its own hue and shape (a hexagon), which the gun and
// its muzzle flash carry too.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class ResourceRegistry;
}

namespace content {

inline constexpr glm::vec3 kBossRgb{0.98f, 0.52f, 0.08f};
// The boss next to a minion: twice as big and more.
inline constexpr float kBossScale = 2.4f;
// Around the body, so that a quick, rough tap still lands.
inline constexpr float kBossTapRadius = 1.6f;
// The name of the boss once cloned into a level.
inline constexpr const char* kBossClone = "Boss(Clone)";

void RegisterBossTemplates(engine::ResourceRegistry& registry);

}  // namespace content
