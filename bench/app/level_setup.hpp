// What the game-frame benchmarks set a level up with: the start pressed, minions placed along the road as if
// they had walked there, and turrets on the build spots and beside the road.
#pragma once

#include <vector>

#include "app/timeline.hpp"
#include "platform/core/world.hpp"
#include "platform/path/spline_path.hpp"

namespace bench {

// The loaded layout's road, or nothing before a layout is loaded.
const engine::SplinePath* Road();

// Minions of the three wave colours in turn, the i-th of total at from + (to - from) × i / total of the road, each
// already that far along its walk; from the first-th on, so that a road partly walked can be filled up.
void PlaceMinions(engine::World& world, const engine::SplinePath& road, int first, int total, double from = 0.05,
                  double to = 0.95);

// Turrets of the three wave colours in turn: one on every build spot, then the rest evenly along the road,
// beside it on one side and then the other, as build spots are.
void BuildTurrets(engine::World& world, const engine::SplinePath& road, int count);

// Every turret's reload clock set as if each had fired its last shot at a moment of its own within its reload time
// (turrets built one by one in play are out of step so): the turrets then fire one after another, not all in one frame.
void StaggerReloads(engine::World& world);

int MinionsPresent();

std::vector<app::TimelineAction> PressStart();

}  // namespace bench
