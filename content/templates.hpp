// Every template the game loads by name, apart from the level layouts: the minions of both sets, their death
// effects and area marks, and the queen's spheres.
#pragma once

namespace engine {
class ResourceRegistry;
}

namespace content {

// Minion bodies: a capsule collider of this size, upright, centred on the object.
inline constexpr float kMinionRadius = 0.6f;
inline constexpr float kMinionHeight = 1.6f;

void RegisterTemplates(engine::ResourceRegistry& registry);

}  // namespace content
