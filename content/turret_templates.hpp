// The turret templates of the four colours, their projectiles and the wrecks their own raze leaves.
#pragma once

namespace engine {
class ResourceRegistry;
}

namespace content {

// Radius of a turret's firing range around its build spot, scene units.
inline constexpr float kTurretRange = 18;

// "RedTower", "PurpleTower", "GreenTower", "PinkTower"; "RedFire" ... "PinkFire"; "RedDeadT" ... "PinkDeadT".
void RegisterTurretTemplates(engine::ResourceRegistry& registry);

}  // namespace content
