// Every template the game loads by name, apart from the level layouts: the minions of both sets, their death
// effects and area marks, the queen's spheres, and (content/turret_templates.hpp) the turrets and their shots.
#pragma once

namespace engine {
class ResourceRegistry;
}

namespace content {

// Minion bodies: the template's scale makes them big enough to read on a phone, a third larger than the rules'
// capsule, which keeps its size in the world: this radius and height at the rules' scale, upright on the centre.
inline constexpr float kMinionRadius = 0.6f;
inline constexpr float kMinionHeight = 1.6f;
inline constexpr float kMinionRulesScale = 1.5f;
inline constexpr float kMinionScale = 2.0f;
// The soles of a minion's feet in its own space (one unit below its centre once scaled), and how far its body is
// raised above the centre to stand on them.
inline constexpr float kMinionSole = -1.0f / kMinionScale;
inline constexpr float kMinionLift = kMinionSole + 0.93f;
// The capsule's centre in the minion's own space: where the rules' scale put it in the world.
inline constexpr float kMinionColliderLift = (-1.0f / kMinionRulesScale + 0.93f) * kMinionRulesScale / kMinionScale;
// Where the colour's shape badge lies on top of a minion.
inline constexpr float kBadgeHeight = kMinionLift + 0.95f;

void RegisterTemplates(engine::ResourceRegistry& registry);

}  // namespace content
