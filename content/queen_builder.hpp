// The queen at the end of every path: her volume, model, six slots and their materials.
#pragma once

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace content {

// Her trigger volume, a box about her place that reaches below the ground: minions walk into it at her feet and
// the boss, which makes for a point below her, meets it on the way.
inline constexpr glm::vec3 kQueenVolumeCenter{0.0f, -3.0f, 0.0f};
inline constexpr glm::vec3 kQueenVolumeSize{5.5f, 14.0f, 5.5f};
// The slots stand on an arc in front of her, toward the camera.
inline constexpr float kSlotArcRadius = 5.5f;

// "NewQueen" (the pulsing model that minions walk to and that grows with each of them), "QueenVolume" (tag
// "Queen", the trigger volume and the Queen component; apart from the model so that it keeps its size) and
// "QueenSlots" with the six slots.
void BuildQueen(engine::World& world);

}  // namespace content
