// Every template the game loads by name, apart from the level layouts: the minions of both sets, their death
// effects and area marks, the queen's spheres, and (content/turret_templates.hpp) the turrets and their shots.
#pragma once

namespace engine {
class ResourceRegistry;
}

namespace content {

// Minion bodies: a capsule collider of this size, upright, centred on the object, before the template's scale,
// which makes minions big enough to read on a phone.
inline constexpr float kMinionRadius = 0.6f;
inline constexpr float kMinionHeight = 1.6f;
inline constexpr float kMinionScale = 1.5f;
// The soles of a minion's feet in its own space (one unit below its centre once scaled), and how far its body is
// raised above the centre to stand on them.
inline constexpr float kMinionSole = -1.0f / kMinionScale;
inline constexpr float kMinionLift = kMinionSole + 0.93f;
// Where the colour's shape badge lies on top of a minion.
inline constexpr float kBadgeHeight = kMinionLift + 0.95f;

void RegisterTemplates(engine::ResourceRegistry& registry);

}  // namespace content
