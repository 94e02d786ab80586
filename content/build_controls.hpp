// The build controller's part of the scene: the "BuildManager" object with its turret slots and templates and the
// mark of the selected turret, the build panel that fans out at a tapped build spot, the raze button and raze panel,
// and the selection target template that every built turret gets above it.
#pragma once

class BuildTurret;

namespace engine {
class GameObject;
class ResourceRegistry;
class World;
}  // namespace engine

namespace content {

inline constexpr const char* kSelectionTemplate = "TurretSettings";
// A slot for every build spot that a layout may have.
inline constexpr int kTurretSlots = 12;

void RegisterSelectionTarget(engine::ResourceRegistry& registry);

// The "BuildManager" object at the world origin, carrying BuildTurret and BuildPanel.
BuildTurret& BuildBuildManager(engine::World& world, bool razeMode);

// The build panel, raze panel and raze button under the canvas, linked to the build controller on the
// BuildManager object.
void BuildBuildControls(engine::GameObject& canvas, BuildTurret& build);

}  // namespace content
